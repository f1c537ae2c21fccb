// The input is what a peer sends on a connection before it closes its side,
// taken in pieces of the sizes its first byte chooses. Reading and checking
// the request must never fault. A refused request says why, and neither its
// message nor its error document carries a control byte or markup of the
// peer's; a good request echoes only a printable protocol token, and a
// search that passes the checks names stations of the timetable and values
// within their ranges.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "http/Answer.h"
#include "http/ControlBytes.h"
#include "http/ErrorDocument.h"
#include "http/Request.h"
#include "timetable/TimetableLoader.h"

namespace trasomat {

namespace {

// Short lines, so that the fuzzer reaches the line limit.
constexpr size_t kMaxLineBytes = 512;

const Timetable& SampleTimetable() {
  static const Timetable timetable = [] {
    Result<Timetable> loaded = LoadTimetable(TRASOMAT_SAMPLE_TIMETABLE);
    Require(loaded.IsOk(), "the sample timetable loads");
    return std::move(loaded).GetValue();
  }();
  return timetable;
}

bool HoldsControlByte(std::string_view text) { return std::any_of(text.begin(), text.end(), IsControlByte); }

bool IsStation(const Timetable& timetable, std::optional<StationIndex> station) {
  return station && station->value >= 0 && station->value < timetable.GetStationCount();
}

void CheckSearch(const Timetable& timetable, const CheckedSearch& search) {
  const JourneyQuery& query = search.query;
  Require(IsStation(timetable, query.start) && IsStation(timetable, query.destination),
          "a search goes from and to stations of the timetable");
  Require(!query.via || IsStation(timetable, query.via), "a search passes a station or none");
  Require(query.departure >= 0 && query.departure <= kMinutesPerDay, "a search leaves within the day");
  Require(query.transfers >= 0 && search.count >= 0, "a search asks for no negative numbers");
}

// The markup of the error document is its two tags alone.
void CheckErrorDocument(const std::string& document) {
  Require(!HoldsControlByte(document), "an error document holds no control byte");
  const std::string_view inner = std::string_view(document).substr(7, document.size() - 7 - 8);
  Require(inner.find_first_of("<>") == std::string_view::npos, "an error document holds no markup of the peer");
}

}  // namespace

}  // namespace trasomat

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace trasomat;
  if (size == 0) return 0;
  const Timetable& timetable = SampleTimetable();
  const size_t pieceBytes = 1 + data[0] % 64;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

  RequestReader reader(kMaxLineBytes);
  for (size_t at = 0; at < bytes.size() && !reader.Take(bytes.substr(at, pieceBytes)); at += pieceBytes) {
  }
  reader.TakePeerClosed();

  const Request request = ReadRequest(reader, timetable, 600);
  if (request.answer == Answer::kError) {
    Require(!request.errorText.empty(), "a refused request says why");
    Require(!HoldsControlByte(request.errorText), "a refusal's message holds no control byte");
    CheckErrorDocument(MakeErrorDocument(request.errorText));
  } else {
    Require(request.protocol.starts_with("HTTP/") && !HoldsControlByte(request.protocol),
            "a good answer echoes a printable protocol token");
    if (request.answer == Answer::kJourneys) CheckSearch(timetable, request.search);
  }
  return 0;
}
