#pragma once

#include <cstdio>
#include <string>
#include <string_view>

// The timetable file, read line by line, twice. A line ends with LF or CR LF;
// the line end is not part of the line and the last line needs none.
class TimetableFile {
 public:
  TimetableFile() = default;
  TimetableFile(const TimetableFile&) = delete;
  TimetableFile& operator=(const TimetableFile&) = delete;
  ~TimetableFile();

  bool Open(const std::string& path);  // path in Windows-1250
  bool Rewind();

  // The next line, or false at the end of the file or on a read error.
  bool ReadLine(std::string_view& line);
  bool Failed() const;              // a read error ended the reading
  int LineNumber() const { return lineNumber_; }  // of the line last read, from 1

 private:
  std::FILE* file_ = nullptr;
  char* buffer_ = nullptr;
  size_t capacity_ = 0;
  int lineNumber_ = 0;
};
