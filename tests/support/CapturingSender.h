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
  std::string sent;
};
