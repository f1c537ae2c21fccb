/*
 * Collects warnings by kind, with a running count and the place where each kind first occurred,
 * and prints messages with a "trasomat-gtfs:" prefix to the given stream. The progress bar is
 * redrawn in place on one line, and shownPercent_ is -1 whenever no bar is on screen. Print clears
 * any bar before it writes, so message lines never land on a bar's remains.
 */
#include "gtfs/Report.h"

#include <algorithm>

namespace trasomat::gtfs {

namespace {

constexpr int kBarWidth = 40;

}  // namespace

void Report::Warn(const CountedWords& what, const std::string& where, uint64_t count) {
  if (count == 0) return;
  // A kind is matched by its plural and trailing words, so the same warning from different call
  // sites adds up in one entry; any later `where` is dropped.
  auto found = std::find_if(warnings_.begin(), warnings_.end(),
                            [&](const Warning& w) { return w.what.many == what.many && w.what.rest == what.rest; });
  if (found == warnings_.end()) {
    warnings_.push_back(Warning{what, where, count});
  } else {
    found->count += count;
  }
}

// Redrawn only when the percentage changes, so a file of millions of rows
// costs a hundred writes.
void Report::Progress(const std::string& file, uint64_t done, uint64_t total) {
  if (!showProgress_ || total == 0) return;
  // A `done` past `total` is clamped to 100%.
  const int percent = static_cast<int>(std::min<uint64_t>(100, done * 100 / total));
  if (percent == shownPercent_) return;
  shownPercent_ = percent;
  const int filled = percent * kBarWidth / 100;
  std::fprintf(stream_, "\r%s [%s%s] %3d%%", file.c_str(), std::string(static_cast<size_t>(filled), '#').c_str(),
               std::string(static_cast<size_t>(kBarWidth - filled), ' ').c_str(), percent);
  std::fflush(stream_);
}

void Report::EndProgress() {
  // "\r" returns to the start of the line and "\033[K" erases to its end, which wipes the bar.
  if (shownPercent_ < 0) return;
  std::fputs("\r\033[K", stream_);
  shownPercent_ = -1;
}

void Report::PrintWarnings() {
  for (const Warning& warning : warnings_) {
    std::string line = "warning: " + Count(warning.count, warning.what);
    if (!warning.where.empty()) line += " (first: " + warning.where + ")";
    Print(line);
  }
}

void Report::Print(const std::string& line) {
  EndProgress();
  std::fprintf(stream_, "trasomat-gtfs: %s\n", line.c_str());
  std::fflush(stream_);
}

}  // namespace trasomat::gtfs
