#include "documents/JourneysDocument.h"

#include "documents/ClockTime.h"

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

// One ride: its shown stops, then the line's notes.
void AppendRide(ResponseBuffer& buffer, const Timetable& timetable, const Ride& ride) {
  buffer.AppendText("    <Linka cislo=\"");
  buffer.AppendText(timetable.GetLineName(ride.line));
  buffer.AppendText("\">\r\n");
  for (const StopTime& stop : ShownStops(timetable, ride)) AppendStop(buffer, timetable, stop);
  for (const std::string& note : timetable.GetNotes(ride.line)) {
    buffer.AppendText("      <Poznamka>");
    buffer.AppendText(note);
    buffer.AppendText("</Poznamka>\r\n");
  }
  buffer.AppendText("    </Linka>\r\n");
}

}  // namespace

JourneysDocument::JourneysDocument(LineSender& socket, const Timetable& timetable)
    : socket_(socket), timetable_(timetable) {
  buffer_.Reset(ResponseBuffer::kDocumentGrowthStep);
  buffer_.AppendText("<Spojeni>\r\n");
}

bool JourneysDocument::Add(const Journey& journey) {
  buffer_.AppendText("  <Spoj>\r\n");
  for (const Ride& ride : journey.GetRides()) AppendRide(buffer_, timetable_, ride);
  buffer_.AppendText("  </Spoj>\r\n");
  peerGone_ = !socket_.SendPiece({buffer_.Data(), buffer_.GetSize()});
  buffer_.Clear();
  return !peerGone_;
}

void JourneysDocument::Finish() {
  if (peerGone_) return;
  buffer_.AppendText("</Spojeni>");
  buffer_.AppendByte('\0');
  socket_.SendLine(buffer_.Data());
}
