#include "documents/StationList.h"

#include "common/Protocol.h"
#include "common/text/JoinedText.h"

namespace {

constexpr auto kListStart = JoinText("<", DocumentElement::kStationList, ">\r\n");
constexpr auto kStationStart = JoinText("  <", DocumentElement::kStation, ">");
constexpr auto kStationEnd = JoinText("</", DocumentElement::kStation, ">\r\n");
constexpr auto kListEnd = JoinText("</", DocumentElement::kStationList, ">");

}  // namespace

void StationList::Send(LineSender& socket) const {
  std::call_once(made_, [this] {
    document_ = kListStart.View();
    for (int32_t station = 0; station < timetable_.GetStationCount(); ++station) {
      document_ += kStationStart.View();
      document_ += timetable_.GetStationName(StationIndex{station});
      document_ += kStationEnd.View();
    }
    document_ += kListEnd.View();
  });
  socket.SendLine(document_.c_str());
}
