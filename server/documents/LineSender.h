#pragma once

// Where a finished document goes: a connection, or standard output for the
// command-line tool. SendLine sends the text up to its NUL, then CR LF.
class LineSender {
 public:
  virtual void SendLine(const char* text) = 0;

 protected:
  ~LineSender() = default;
};
