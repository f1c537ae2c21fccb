#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "gtfs/MessageCounts.h"

namespace trasomat::gtfs {

// The messages of a conversion on standard error: a progress bar while a
// large file is read (only on a terminal), warnings with how often each case
// occurred and where it first did, and the summary.
class Report {
 public:
  Report(std::FILE* stream, bool showProgress) : stream_(stream), showProgress_(showProgress) {}

  // Counts one more case of `what`; the first case's `where` is kept as an example.
  void Warn(const CountedWords& what, const std::string& where = {}, uint64_t count = 1);

  void Progress(const std::string& file, uint64_t done, uint64_t total);
  void EndProgress();

  void PrintWarnings();
  void Print(const std::string& line);

 private:
  struct Warning {
    CountedWords what;
    std::string where;
    uint64_t count;
  };

  std::FILE* stream_;
  bool showProgress_;
  int shownPercent_ = -1;
  std::vector<Warning> warnings_;  // in the order they first occurred
};

}  // namespace trasomat::gtfs
