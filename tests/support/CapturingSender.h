#pragma once

#include <string>

#include "documents/LineSender.h"

// Collects what a document writer sends, with the CR LF that sending adds.
class CapturingSender : public LineSender {
 public:
  void SendLine(const char* text) override {
    sent += text;
    sent += "\r\n";
  }
  bool SendPiece(std::string_view bytes) override {
    sent += bytes;
    return true;
  }
  std::string sent;
};
