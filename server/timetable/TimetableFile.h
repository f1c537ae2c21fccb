#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace trasomat {

// How opening a timetable file went. Only a regular file is read: a named
// pipe or a device may never end, or never open.
enum class FileOpening { kOpened, kFailed, kNotRegular };

// The timetable file, read line by line. A line ends with LF or CR LF;
// the line end is not part of the line and the last line needs none. The
// file is read in large blocks into one buffer that lines are views into.
// Only the start of a line matters, so a line longer than kKeptBytes is cut
// there and the rest skipped as it is read: memory does not grow with the
// length of a line.
class TimetableFile {
 public:
  TimetableFile() = default;
  TimetableFile(const TimetableFile&) = delete;
  TimetableFile& operator=(const TimetableFile&) = delete;
  ~TimetableFile();

  // Far more than any pattern needs before and around a text of at most
  // 4,095 bytes.
  static constexpr size_t kKeptBytes = 64 * 1024;

  FileOpening Open(const std::string& path);  // path in Windows-1250

  // The next line, or false at the end of the file or on a read error.
  bool ReadLine(std::string_view& line);
  bool HasFailed() const;                            // a read error ended the reading
  int GetLineNumber() const { return lineNumber_; }  // of the line last read, from 1
  // Whether the text, a part of the line last read, runs up to where that
  // line was cut after its kKeptBytes: it may go on in what was skipped.
  bool RunsIntoCut(std::string_view text) const {
    return skipping_ && text.data() + text.size() == buffer_.data() + begin_;
  }

 private:
  // Moves the unread rest to the front and reads more behind it.
  void Refill();
  void SkipRestOfLine();

  std::FILE* file_ = nullptr;
  std::vector<char> buffer_;
  size_t begin_ = 0;  // the unread bytes are buffer_[begin_, end_)
  size_t end_ = 0;
  bool atEnd_ = false;
  bool skipping_ = false;  // the rest of a cut line is still to be skipped
  int lineNumber_ = 0;
};

}  // namespace trasomat
