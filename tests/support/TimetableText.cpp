#include "TimetableText.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "search/FindJourney.h"

TemporaryFile::TemporaryFile(std::string_view contents) {
  char pattern[] = "/tmp/trasomat-test-XXXXXX";
  int fd = mkstemp(pattern);
  path_ = pattern;
  if (fd < 0 || write(fd, contents.data(), contents.size()) != static_cast<ssize_t>(contents.size())) {
    ADD_FAILURE() << "cannot write " << path_;
  }
  if (fd >= 0) close(fd);
}

TemporaryFile::~TemporaryFile() { std::remove(path_.c_str()); }

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

void LoadTimetableText(Timetable& timetable, std::string_view text) {
  TemporaryFile file(text);
  std::string error = timetable.Load(file.Path());
  ASSERT_EQ(error, "");
}

std::string DescribeRides(const Timetable& timetable, const Ride* rides, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    text += timetable.GetLineName(rides[i].line) + ": " + timetable.GetStationName(rides[i].boarding) +
            " -> " + timetable.GetStationName(rides[i].alighting) + "\n";
  }
  return text;
}
