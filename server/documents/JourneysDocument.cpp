/*
 * Writes the <Spojeni> document journey by journey into one reused buffer. The constructor starts
 * it, each Add appends a journey's rides with their shown stops and line notes and sends that as a
 * piece, and Finish closes the element and sends it as a line. The calls go constructor, then Add
 * any number of times, then Finish. Once a send fails, peerGone_ makes Finish send nothing.
 */
#include "documents/JourneysDocument.h"

#include "common/Protocol.h"
#include "common/text/JoinedText.h"
#include "documents/ClockTime.h"

namespace trasomat {

namespace {

// The document's fixed pieces, indented as a person reads it.
constexpr auto kJourneysStart = JoinText("<", DocumentElement::kJourneys, ">\r\n");
constexpr auto kJourneysEnd = JoinText("</", DocumentElement::kJourneys, ">");
constexpr auto kJourneyStart = JoinText("  <", DocumentElement::kJourney, ">\r\n");
constexpr auto kJourneyEnd = JoinText("  </", DocumentElement::kJourney, ">\r\n");
// The attribute is left open here: AppendRide writes the line's name and the closing quote.
constexpr auto kRideStart = JoinText("    <", DocumentElement::kRide, " ", DocumentAttribute::kLineNumber, "=\"");
constexpr auto kRideEnd = JoinText("    </", DocumentElement::kRide, ">\r\n");
constexpr auto kStopStart = JoinText("      <", DocumentElement::kStation);
constexpr auto kStopEnd = JoinText("</", DocumentElement::kStation, ">\r\n");
constexpr auto kArrivalStart = JoinText(" ", DocumentAttribute::kArrival, "=\"");
constexpr auto kDepartureStart = JoinText(" ", DocumentAttribute::kDeparture, "=\"");
constexpr auto kNoteStart = JoinText("      <", DocumentElement::kNote, ">");
constexpr auto kNoteEnd = JoinText("</", DocumentElement::kNote, ">\r\n");

// `attribute` is the text up to the opening quotation mark.
void AppendTime(ResponseBuffer& buffer, std::string_view attribute, MinuteOfDay time) {
  buffer.AppendText(attribute);
  AppendClockTime(buffer, time);
  buffer.AppendByte('"');
}

// Times are printed as the timetable holds them: 24:30 stays 24:30.
void AppendStop(ResponseBuffer& buffer, const Timetable& timetable, const StopTime& stop) {
  buffer.AppendText(kStopStart);
  // A time equal to kNoTime leaves out its attribute, so a stop can carry an arrival, a departure,
  // both or neither.
  if (stop.arrival != kNoTime) AppendTime(buffer, kArrivalStart, stop.arrival);
  if (stop.departure != kNoTime) AppendTime(buffer, kDepartureStart, stop.departure);
  buffer.AppendText(">");
  buffer.AppendText(timetable.GetStationName(stop.station));
  buffer.AppendText(kStopEnd);
}

// One ride: its shown stops, then the line's notes.
void AppendRide(ResponseBuffer& buffer, const Timetable& timetable, const Ride& ride) {
  buffer.AppendText(kRideStart);
  buffer.AppendText(timetable.GetLineName(ride.line));
  buffer.AppendText("\">\r\n");
  for (const StopTime& stop : ShownStops(timetable, ride)) AppendStop(buffer, timetable, stop);
  for (const std::string& note : timetable.GetNotes(ride.line)) {
    buffer.AppendText(kNoteStart);
    buffer.AppendText(note);
    buffer.AppendText(kNoteEnd);
  }
  buffer.AppendText(kRideEnd);
}

}  // namespace

JourneysDocument::JourneysDocument(LineSender& socket, const Timetable& timetable)
    : socket_(socket), timetable_(timetable) {
  // Reset frees any earlier storage and sets the growth step. The start tag is not sent alone: it
  // goes out with the first journey's piece.
  buffer_.Reset(ResponseBuffer::kDocumentGrowthStep);
  buffer_.AppendText(kJourneysStart);
}

bool JourneysDocument::Add(const Journey& journey) {
  buffer_.AppendText(kJourneyStart);
  for (const Ride& ride : journey.GetRides()) AppendRide(buffer_, timetable_, ride);
  buffer_.AppendText(kJourneyEnd);
  // Every Add sends what the buffer holds, so the first piece also carries the start tag. Clear
  // then keeps the grown storage for the next journey.
  peerGone_ = !socket_.SendPiece({buffer_.Data(), buffer_.GetSize()});
  buffer_.Clear();
  return !peerGone_;
}

void JourneysDocument::Finish() {
  if (peerGone_) return;
  buffer_.AppendText(kJourneysEnd);
  // Data() becomes the line by its length up to the first NUL, which is why one is appended. A NUL
  // inside a name or note would cut the line there.
  buffer_.AppendByte('\0');
  socket_.SendLine(buffer_.Data());
}

}  // namespace trasomat
