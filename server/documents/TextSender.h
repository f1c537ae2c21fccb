#pragma once

#include <string>
#include <string_view>

#include "documents/LineSender.h"

namespace trasomat {

// Collects what is sent, with the CR LF that sending a line adds: an answer
// made at once is made whole before its first byte goes out.
class TextSender final : public LineSender {
 public:
  void SendLine(std::string_view line) override {
    text += line;
    text += "\r\n";
  }
  bool SendPiece(std::string_view bytes) override {
    text += bytes;
    return true;
  }

  std::string text;
};

}  // namespace trasomat
