#pragma once
// Why a request could not be served: the HTTP status to answer with and a
// message for people, in Czech, UTF-8. Operations that can fail return
// Result<T, Failure>.

#include <string>

#include "common/Result.h"

namespace trasomat::web {

struct Failure {
  Failure() = default;
  Failure(int answerStatus, std::string text, std::string fieldToCorrect = {})
      : status(answerStatus), message(std::move(text)), field(std::move(fieldToCorrect)) {}

  int status = 0;
  std::string message;
  std::string field;  // the form's field to correct ("from", "time", ...); empty for none
};

inline constexpr int kBadRequest = 400;
inline constexpr int kNotFound = 404;
inline constexpr int kBadGateway = 502;

inline Failure BadRequest(std::string message) { return {kBadRequest, std::move(message)}; }
inline Failure BadField(std::string field, std::string message) {
  return {kBadRequest, std::move(message), std::move(field)};
}
inline Failure BadGateway(std::string message) { return {kBadGateway, std::move(message)}; }

}  // namespace trasomat::web
