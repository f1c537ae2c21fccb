#pragma once

#include <string>
#include <string_view>

#include "timetable/Timetable.h"

// A temporary file holding the given text, removed when the object goes away.
class TemporaryFile {
 public:
  explicit TemporaryFile(std::string_view contents);
  ~TemporaryFile();
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// The bytes of a file; empty when it cannot be read.
std::string ReadFile(const std::string& path);

// Loads a timetable written inline in a test; fails the test when it does not load.
void LoadTimetableText(Timetable& timetable, std::string_view text);

// Journeys as golden text: one ride a line, "LINE: FROM -> TO".
std::string DescribeRides(const Timetable& timetable, const struct Ride* rides, int count);
