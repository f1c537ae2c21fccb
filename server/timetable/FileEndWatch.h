#pragma once

#include <string>
#include <string_view>

namespace trasomat {

// Whether a timetable file ends as a whole one does. A file cut off while it
// was copied or written loads as far as it goes and looks sound line by
// line; what gives it away is its end: the root element opened at its top
// (<JizdniRady>) is never closed, or its last line is a stop line cut short
// of its closing tag. A file without a root element needs none closed, and a
// last line needs no line end.
class FileEndWatch {
 public:
  // Every line as read: stop lines, the other lines the reader knows, and the
  // rest, where a root element opens and closes.
  void SeeStopLine(std::string_view line);
  void SeeKnownLine();
  void SeeOtherLine(std::string_view line);

  // What the end of the file read so far lacks, for a message; empty when
  // it ends as a whole file does.
  std::string Fault() const;

 private:
  std::string root_;         // the root element's name; empty: none
  bool rootLooked_ = false;  // the first element has been seen
  bool rootClosed_ = false;
  bool lastIsCutStop_ = false;  // the last line that is not blank is a stop line without its closing tag
};

}  // namespace trasomat
