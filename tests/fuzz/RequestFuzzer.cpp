// The input is what a peer sends on a connection before it closes its side.
// Reading and checking the request must never fault; the log text and the
// error document carry no NUL byte, a refused request says why, and a search
// that passes the checks names stations of the timetable and values within
// their ranges.
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "http/Answer.h"
#include "http/ErrorDocument.h"
#include "http/Request.h"

namespace {

// Short lines and a generous time, so that the fuzzer reaches the line limit
// and never waits for the clock.
constexpr ReceiveLimits kLimits{512, std::chrono::seconds(10)};

// Larger inputs would not fit the socket's buffer before the reading starts.
constexpr size_t kMaxInput = 64 * 1024;

const Timetable& SampleTimetable() {
  static const Timetable timetable = [] {
    Result<Timetable> loaded = Timetable::Load(TRASOMAT_SAMPLE_TIMETABLE);
    Require(loaded.IsOk(), "the sample timetable loads");
    return std::move(loaded).GetValue();
  }();
  return timetable;
}

// The connection as the worker sees it: the peer's bytes, then its end.
SocketHandle ConnectionThatSent(const uint8_t* data, size_t size) {
  int ends[2];
  Require(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) == 0, "a socket pair opens");
  size_t written = 0;
  while (written < size) {
    ssize_t count = write(ends[1], data + written, size - written);
    Require(count > 0, "the peer's bytes fit the socket");
    written += static_cast<size_t>(count);
  }
  close(ends[1]);
  return ends[0];
}

bool IsStation(const Timetable& timetable, std::optional<StationIndex> station) {
  return station && station->value >= 0 && station->value < timetable.GetStationCount();
}

void CheckSearch(const Timetable& timetable, const SearchParameters& search) {
  Require(IsStation(timetable, search.from) && IsStation(timetable, search.to),
          "a search goes from and to stations of the timetable");
  Require(!search.via || IsStation(timetable, search.via), "a search passes a station or none");
  Require(search.departure >= 0 && search.departure <= kMinutesPerDay, "a search leaves within the day");
  Require(search.transfers >= 0 && search.count >= 0, "a search asks for no negative numbers");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kMaxInput) {
    return 0;
  }
  const Timetable& timetable = SampleTimetable();
  TcpSocket socket;
  socket.Attach(ConnectionThatSent(data, size));
  socket.LimitReceiving(kLimits);

  Request request = ReadRequest(socket, timetable);
  Require(DescribeAnswer(request).find('\0') == std::string::npos, "a log text holds no NUL");
  if (request.answer == Answer::kError) {
    Require(!request.errorText.empty(), "a refused request says why");
    Require(MakeErrorDocument(request.errorText).find('\0') == std::string::npos, "an error document holds no NUL");
  } else if (request.answer == Answer::kJourneys) {
    CheckSearch(timetable, request.search);
  }
  return 0;
}
