#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace trasomat {

// A timetable that the service has loaded and now answers from.
struct LoadedTimetableReport {
  std::string path;  // Windows-1250, as the service was given it
  int32_t stationCount = 0;
  int32_t lineCount = 0;
  std::vector<std::string> warnings;  // what it lacks (TimetableWarnings), whole lines
};

// What the service tells whoever shows it: the desktop window, the console,
// the tests. The service logs every step itself; the other events say what
// has happened, and each receiver decides what it does about it. Any thread
// may call, and no call may wait for the receiver: a text passed in need only
// live for the call. Texts are Windows-1250.
class ServiceEvents {
 public:
  virtual void Log(std::string_view line) = 0;  // one log line, without stamp

  // A request has begun (its connection was accepted), or ended: at least one
  // is under way from the first until the matching second.
  virtual void RequestStarted() = 0;
  virtual void RequestEnded() = 0;

  // The timetable has loaded, at the start or on a reload, and is in use.
  virtual void TimetableLoaded(const LoadedTimetableReport& report) = 0;
  // The service listens on `port` and serves.
  virtual void Listening(int32_t port) = 0;
  // The service could not start and serves nothing; `reason` says why, as a
  // whole sentence for the person who started it. Nothing follows but Stopped.
  virtual void FailedToStart(std::string_view reason) = 0;
  // A reload failed; the timetable in use stays.
  virtual void ReloadFailed(std::string_view reason) = 0;
  // Every thread of the service has ended: nothing more comes.
  virtual void Stopped() = 0;

 protected:
  ~ServiceEvents() = default;
};

}  // namespace trasomat
