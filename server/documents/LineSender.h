#pragma once

#include <string_view>

namespace trasomat {

// Where a document goes: a connection, or standard output for the
// command-line tool.
class LineSender {
 public:
  // Sends the text, then CR LF.
  virtual void SendLine(std::string_view text) = 0;

  // Sends the bytes as the next part of a longer text, without a line end.
  // False once the receiver is gone: nothing sent later would reach it, so
  // the writer stops making the rest.
  virtual bool SendPiece(std::string_view bytes) = 0;

 protected:
  ~LineSender() = default;
};

}  // namespace trasomat
