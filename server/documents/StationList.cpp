/*
 * Builds the station list document once per StationList, under call_once, and hands every caller
 * the same shared string. Send passes it as a piece, because the CR LF is already in it.
 */
#include "documents/StationList.h"

#include <cstring>

#include "common/Protocol.h"
#include "common/text/JoinedText.h"

namespace trasomat {

namespace {

constexpr auto kListStart = JoinText("<", DocumentElement::kStationList, ">\r\n");
constexpr auto kStationStart = JoinText("  <", DocumentElement::kStation, ">");
constexpr auto kStationEnd = JoinText("</", DocumentElement::kStation, ">\r\n");
constexpr auto kListEnd = JoinText("</", DocumentElement::kStationList, ">");

}  // namespace

void StationList::Send(LineSender& socket) const { socket.SendPiece(*GetDocument()); }

// The list is sent as a line of text: it ends at a NUL, should a name hold one.
SharedDocument StationList::GetDocument() const {
  std::call_once(made_, [this] {
    std::string document(kListStart.View());
    for (int32_t station = 0; station < timetable_.GetStationCount(); ++station) {
      document += kStationStart.View();
      document += timetable_.GetStationName(StationIndex{station});
      document += kStationEnd.View();
    }
    document += kListEnd.View();
    // strlen cuts at the first NUL, so a station name holding one ends the document there, closing
    // tag included.
    document.resize(std::strlen(document.c_str()));
    document += "\r\n";
    document_ = std::make_shared<const std::string>(std::move(document));
  });
  return document_;
}

}  // namespace trasomat
