#include "documents/StationList.h"

void StationList::Send(LineSender& socket) const {
  std::call_once(made_, [this] {
    document_ = "<SeznamStanic>\r\n";
    for (int32_t station = 0; station < timetable_.GetStationCount(); ++station) {
      document_ += "  <Stanice>";
      document_ += timetable_.GetStationName(StationIndex{station});
      document_ += "</Stanice>\r\n";
    }
    document_ += "</SeznamStanic>";
  });
  socket.SendLine(document_.c_str());
}
