#pragma once
// Why a request could not be served: the HTTP status to answer with and a
// message for people, in Czech, UTF-8. Operations that can fail return
// Result<T, Failure>.

#include <string>

#include "common/Result.h"

struct Failure {
  int status = 0;
  std::string message;
};

inline constexpr int kBadRequest = 400;
inline constexpr int kNotFound = 404;
inline constexpr int kBadGateway = 502;

inline Failure BadRequest(std::string message) { return {kBadRequest, std::move(message)}; }
inline Failure BadGateway(std::string message) { return {kBadGateway, std::move(message)}; }
