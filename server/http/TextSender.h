#pragma once

#include <string>
#include <string_view>

#include "documents/LineSender.h"

// Appends what is sent to a text: an answer that a loop makes at once is made
// whole before its first byte is sent.
class TextSender final : public LineSender {
 public:
  explicit TextSender(std::string& text) : text_(text) {}

  void SendLine(const char* text) override {
    text_ += text;
    text_ += "\r\n";
  }
  bool SendPiece(std::string_view bytes) override {
    text_ += bytes;
    return true;
  }

 private:
  std::string& text_;
};
