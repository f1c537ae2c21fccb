#include <algorithm>
#include <span>
#include <vector>

#include "documents/ClockTime.h"
#include "documents/Documents.h"
#include "documents/ResponseBuffer.h"
#include "search/FindJourney.h"

namespace {

// `attribute` is the text up to the opening quotation mark.
void AppendTime(ResponseBuffer& buffer, const char* attribute, MinuteOfDay time) {
  buffer.AppendText(attribute);
  AppendClockTime(buffer, time);
  buffer.AppendByte('"');
}

// Times are printed as the timetable holds them: 24:30 stays 24:30.
void AppendStop(ResponseBuffer& buffer, const Timetable& timetable, const StopTime& stop) {
  buffer.AppendText("      <Stanice");
  if (stop.arrival != kNoTime) AppendTime(buffer, " prijezd=\"", stop.arrival);
  if (stop.departure != kNoTime) AppendTime(buffer, " odjezd=\"", stop.departure);
  buffer.AppendText(">");
  buffer.AppendText(timetable.GetStationName(stop.station));
  buffer.AppendText("</Stanice>\r\n");
}

// Writes one ride: its line's stops from the first call at the boarding
// station through the alighting station, then the line's notes. For the first
// ride of a journey, returns the minute after its departure from the start,
// where the next search begins; otherwise `nextDeparture` unchanged.
MinuteOfDay AppendRide(ResponseBuffer& buffer, const Timetable& timetable, const Ride& ride,
                       bool firstRide, MinuteOfDay nextDeparture) {
  buffer.AppendText("    <Linka cislo=\"");
  buffer.AppendText(timetable.GetLineName(ride.line));
  buffer.AppendText("\">\r\n");

  std::span<const StopTime> stops = timetable.GetStops(ride.line);
  auto stop = std::find_if(stops.begin(), stops.end(),
                           [&](const StopTime& s) { return s.station == ride.boarding; });
  for (; stop != stops.end(); ++stop) {
    AppendStop(buffer, timetable, *stop);
    if (firstRide && stop->station == ride.boarding && stop->departure != kNoTime) {
      nextDeparture = (stop->departure + 1) % kMinutesPerDay;
    }
    if (stop->station == ride.alighting) break;
  }

  for (const std::string& note : timetable.GetNotes(ride.line)) {
    buffer.AppendText("      <Poznamka>");
    buffer.AppendText(note);
    buffer.AppendText("</Poznamka>\r\n");
  }
  buffer.AppendText("    </Linka>\r\n");
  return nextDeparture;
}

MinuteOfDay AppendJourney(ResponseBuffer& buffer, const Timetable& timetable, const Ride* rides,
                          int32_t rideCount, MinuteOfDay nextDeparture) {
  buffer.AppendText("  <Spoj>\r\n");
  for (int32_t i = 0; i < rideCount; ++i) {
    nextDeparture = AppendRide(buffer, timetable, rides[i], i == 0, nextDeparture);
  }
  buffer.AppendText("  </Spoj>\r\n");
  return nextDeparture;
}

}  // namespace

void SendJourneys(LineSender& socket, const Timetable& timetable, int32_t from, int32_t to,
                  int32_t via, MinuteOfDay departure, int32_t transfers, int32_t count, JourneySearch search) {
  ResponseBuffer buffer;
  buffer.Reset(ResponseBuffer::kDocumentGrowthStep);
  buffer.AppendText("<Spojeni>\r\n");

  Ride rides[kMaxRides];
  // No line begins two journeys of one list.
  std::vector<bool> beganJourney(static_cast<size_t>(timetable.GetLineCount()));
  MinuteOfDay nextDeparture = departure;
  for (int32_t i = 0; i < count; ++i) {
    int32_t rideCount = search(from, via, to, nextDeparture, transfers, timetable, rides);
    if (rideCount < 0) break;
    if (beganJourney[rides[0].line]) break;
    beganJourney[rides[0].line] = true;
    nextDeparture = AppendJourney(buffer, timetable, rides, rideCount, nextDeparture);
    // Each journey is handed on as soon as it is found. A peer that has gone
    // makes this fail, and searching on would be work for nobody.
    if (!socket.SendPiece({buffer.Data(), buffer.Size()})) return;
    buffer.Clear();
  }

  buffer.AppendText("</Spojeni>");
  buffer.AppendByte('\0');
  socket.SendLine(buffer.Data());
}
