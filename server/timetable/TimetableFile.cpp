#include "timetable/TimetableFile.h"

#include <cstdlib>

#include "timetable/Cp1250Text.h"

TimetableFile::~TimetableFile() {
  if (file_ != nullptr) std::fclose(file_);
  std::free(buffer_);
}

// The path is a Windows-1250 text like every other; the file system names
// files in UTF-8.
bool TimetableFile::Open(const std::string& path) {
  file_ = std::fopen(Cp1250ToUtf8(path).c_str(), "rb");
  return file_ != nullptr;
}

bool TimetableFile::Rewind() {
  lineNumber_ = 0;
  return std::fseek(file_, 0, SEEK_SET) == 0;
}

bool TimetableFile::ReadLine(std::string_view& line) {
  ssize_t length = getline(&buffer_, &capacity_, file_);
  if (length < 0) return false;
  ++lineNumber_;
  if (length > 0 && buffer_[length - 1] == '\n') {
    --length;
    if (length > 0 && buffer_[length - 1] == '\r') --length;
  }
  line = std::string_view(buffer_, static_cast<size_t>(length));
  return true;
}

bool TimetableFile::Failed() const { return std::ferror(file_) != 0; }
