#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

// The timetable file, read line by line. A line ends with LF or CR LF;
// the line end is not part of the line and the last line needs none. The
// file is read in large blocks into one buffer that lines are views into; a
// line longer than the buffer makes it grow.
class TimetableFile {
 public:
  TimetableFile() = default;
  TimetableFile(const TimetableFile&) = delete;
  TimetableFile& operator=(const TimetableFile&) = delete;
  ~TimetableFile();

  bool Open(const std::string& path);  // path in Windows-1250

  // The next line, or false at the end of the file or on a read error.
  bool ReadLine(std::string_view& line);
  bool Failed() const;              // a read error ended the reading
  int LineNumber() const { return lineNumber_; }  // of the line last read, from 1

 private:
  // Moves the unread rest to the front and reads more behind it.
  void Refill();

  std::FILE* file_ = nullptr;
  std::vector<char> buffer_;
  size_t begin_ = 0;  // the unread bytes are buffer_[begin_, end_)
  size_t end_ = 0;
  bool atEnd_ = false;
  int lineNumber_ = 0;
};
