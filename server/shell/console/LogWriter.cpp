#include "shell/console/LogWriter.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <utility>

#include "common/text/Cp1250.h"
#include "shell/LogStamp.h"

namespace trasomat {

namespace {

// Written once the writer can go on after lines were lost.
std::string DroppedLinesText(std::size_t dropped) { return "Vynecháno řádků logu: " + std::to_string(dropped) + "."; }

// Builds the Windows-1250 text of a batch of lines. Lines of one second share
// one stamp, which is formatted once.
class BatchText {
 public:
  void AppendLine(std::time_t when, std::string_view line) {
    if (when != stampTime_ || stamp_.empty()) {
      stamp_ = StampLogLine("", when);
      stampTime_ = when;
    }
    text_ += stamp_;
    text_ += line;
    text_ += '\n';
  }
  std::string Utf8() const { return Cp1250ToUtf8(text_); }

 private:
  std::string text_;
  std::string stamp_;
  std::time_t stampTime_ = 0;
};

}  // namespace

LogWriter::LogWriter(std::FILE* out, std::size_t capacity)
    : out_(out), capacity_(capacity), writer_(&LogWriter::WriteUntilStopped, this) {}

LogWriter::~LogWriter() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  stopEvent_.Give();
  added_.notify_one();
  written_.notify_all();
  writer_.join();
}

void LogWriter::Add(std::string_view text) {
  Line line{std::time(nullptr), std::string(text)};
  {
    const std::lock_guard lock(mutex_);
    if (finished_) return;
    if (waiting_.size() >= capacity_) {
      ++dropped_;
      return;
    }
    waiting_.push_back(std::move(line));
  }
  added_.notify_one();
}

bool LogWriter::WaitUntilWritten(std::chrono::milliseconds time) {
  std::unique_lock lock(mutex_);
  return written_.wait_for(lock, time, [this] { return IsAllWritten(); });
}

bool LogWriter::Finish(std::chrono::milliseconds time) {
  {
    const std::lock_guard lock(mutex_);
    finished_ = true;
  }
  written_.notify_all();  // the writer writes what waits without gathering more
  return WaitUntilWritten(time);
}

// Takes all waiting lines at once. Lines are dropped only while the queue is
// full, and then none gets in, so every line taken is older than every line
// dropped: the count goes after them.
void LogWriter::WriteUntilStopped() {
  std::vector<Line> lines;
  std::unique_lock lock(mutex_);
  for (;;) {
    added_.wait(lock, [this] { return !waiting_.empty() || dropped_ > 0 || stopping_; });
    if (waiting_.empty() && dropped_ == 0) return;
    lines.clear();
    lines.swap(waiting_);
    const std::size_t dropped = std::exchange(dropped_, 0);
    writing_ = true;
    lock.unlock();

    BatchText batch;
    for (const Line& line : lines) batch.AppendLine(line.when, line.text);
    if (dropped > 0) batch.AppendLine(std::time(nullptr), DroppedLinesText(dropped));
    const bool written = Write(batch.Utf8());

    lock.lock();
    writing_ = false;
    written_.notify_all();
    if (!written) return;
    // Lines that come meanwhile wait to be written together. Whoever logs
    // them finds no writer waiting and need not wake one: under load the
    // service pays no thread switch per line.
    if (!stopping_ && !finished_) written_.wait_for(lock, kGatherTime, [this] { return stopping_ || finished_; });
  }
}

// A stream with a descriptor (a terminal, a pipe, a file, the journal's
// socket) is written only when it can take bytes, so that the writer can be
// stopped while it waits; others (a stream in memory) never wait.
bool LogWriter::Write(const std::string& text) {
  const int descriptor = fileno(out_);
  if (descriptor >= 0) return WriteToDescriptor(descriptor, text);
  std::fwrite(text.data(), 1, text.size(), out_);
  std::fflush(out_);
  return true;
}

// Writes of at most PIPE_BUF bytes, each once poll has found room: a pipe
// with room for one takes it without waiting.
bool LogWriter::WriteToDescriptor(int descriptor, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    pollfd waiting[] = {{descriptor, POLLOUT, 0}, {stopEvent_.GetHandle(), POLLIN, 0}};
    if (poll(waiting, 2, -1) < 0) continue;                                       // EINTR
    if ((waiting[0].revents & (POLLOUT | POLLERR | POLLHUP)) == 0) return false;  // stopped
    const ssize_t count = write(descriptor, text.data() + done, std::min<std::size_t>(text.size() - done, PIPE_BUF));
    if (count < 0 && errno != EINTR && errno != EAGAIN) return false;  // the reader has gone
    done += static_cast<std::size_t>(std::max<ssize_t>(count, 0));
  }
  return true;
}

}  // namespace trasomat
