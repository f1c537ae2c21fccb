#include "timetable/TimetableFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "common/text/Cp1250.h"

namespace trasomat {

namespace {

constexpr size_t kBlockSize = 1 << 20;

}  // namespace

TimetableFile::~TimetableFile() {
  if (file_ != nullptr) std::fclose(file_);
}

// The path is a Windows-1250 text like every other; the file system names
// files in UTF-8. Opening a named pipe waits for a writer unless it does
// not wait at all: the file is opened so, and waits again once it is known
// to be a regular file.
FileOpening TimetableFile::Open(const std::string& path) {
  const int handle = open(Cp1250ToUtf8(path).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (handle < 0) return FileOpening::kFailed;
  struct stat status {};
  const bool known = fstat(handle, &status) == 0;
  if (!known || !S_ISREG(status.st_mode)) {
    close(handle);
    return known ? FileOpening::kNotRegular : FileOpening::kFailed;
  }
  if (fcntl(handle, F_SETFL, fcntl(handle, F_GETFL) & ~O_NONBLOCK) != 0 || (file_ = fdopen(handle, "rb")) == nullptr) {
    close(handle);
    return FileOpening::kFailed;
  }
  std::setvbuf(file_, nullptr, _IONBF, 0);  // blocks go straight into our buffer
  // A small file needs no more than its size (and a byte to see its end).
  size_t size = status.st_size >= 0 ? static_cast<size_t>(status.st_size) : kBlockSize;
  buffer_.resize(std::clamp<size_t>(size + 1, 64, kBlockSize));
  return FileOpening::kOpened;
}

bool TimetableFile::ReadLine(std::string_view& line) {
  if (skipping_) SkipRestOfLine();
  const char* newline;
  // The line end is looked for only as far as a line is kept.
  while ((newline = static_cast<const char*>(
              std::memchr(buffer_.data() + begin_, '\n', std::min(end_ - begin_, kKeptBytes + 1)))) == nullptr) {
    if (end_ - begin_ > kKeptBytes) {
      skipping_ = true;
      break;
    }
    if (atEnd_) {
      if (begin_ == end_) return false;
      break;  // the last line, without a line end
    }
    Refill();
  }
  const char* start = buffer_.data() + begin_;
  size_t length = newline != nullptr ? static_cast<size_t>(newline - start) : std::min(end_ - begin_, kKeptBytes);
  begin_ += newline != nullptr ? length + 1 : length;
  if (newline != nullptr && length > 0 && start[length - 1] == '\r') --length;
  line = std::string_view(start, length);
  ++lineNumber_;
  return true;
}

void TimetableFile::SkipRestOfLine() {
  skipping_ = false;
  for (;;) {
    const void* newline = std::memchr(buffer_.data() + begin_, '\n', end_ - begin_);
    if (newline != nullptr) {
      begin_ = static_cast<size_t>(static_cast<const char*>(newline) - buffer_.data()) + 1;
      return;
    }
    begin_ = end_;
    if (atEnd_) return;
    Refill();
  }
}

void TimetableFile::Refill() {
  std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
  end_ -= begin_;
  begin_ = 0;
  if (end_ == buffer_.size()) buffer_.resize(2 * buffer_.size());
  size_t read = std::fread(buffer_.data() + end_, 1, buffer_.size() - end_, file_);
  end_ += read;
  atEnd_ = read == 0;
}

bool TimetableFile::HasFailed() const { return std::ferror(file_) != 0; }

}  // namespace trasomat
