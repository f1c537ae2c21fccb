/*
 * Provides test file helpers. TemporaryFile makes a uniquely named file under /tmp with mkstemp,
 * writes the given bytes, and deletes it when destroyed.
 */
#include "TestFiles.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>

namespace trasomat {

TemporaryFile::TemporaryFile(std::string_view contents) {
  char pattern[] = "/tmp/trasomat-test-XXXXXX";
  int fd = mkstemp(pattern);
  path_ = pattern;
  // A short write counts as failure too. ADD_FAILURE lets the test go on with whatever the file
  // holds.
  if (fd < 0 || write(fd, contents.data(), contents.size()) != static_cast<ssize_t>(contents.size())) {
    ADD_FAILURE() << "cannot write " << path_;
  }
  if (fd >= 0) close(fd);
}

TemporaryFile::~TemporaryFile() { std::remove(path_.c_str()); }

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The temporary stream is flushed and closed at the end of the statement.
void WriteFile(const std::string& path, std::string_view bytes) { std::ofstream(path, std::ios::binary) << bytes; }

}  // namespace trasomat
