#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// The messages of a conversion on standard error: a progress bar while a
// large file is read (only on a terminal), warnings with how often each case
// occurred and where it first did, and the summary.
class Report {
 public:
  Report(std::FILE* stream, bool showProgress) : stream_(stream), showProgress_(showProgress) {}

  // Counts one more case of `what`; the first case's `where` is kept as an example.
  void Warn(const std::string& what, const std::string& where = {}, uint64_t count = 1);

  void Progress(const std::string& file, uint64_t done, uint64_t total);
  void EndProgress();

  void PrintWarnings();
  void Print(const std::string& line);

 private:
  struct Warning {
    std::string what;
    std::string where;
    uint64_t count;
  };

  std::FILE* stream_;
  bool showProgress_;
  int shownPercent_ = -1;
  std::vector<Warning> warnings_;  // in the order they first occurred
};

// A count as messages write it, in groups of three digits: 1,000,000.
std::string FormatCount(uint64_t count);
