#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "documents/SharedDocument.h"
#include "http/Connection.h"
#include "http/RequestReader.h"
#include "http/SearchOutput.h"
#include "http/SearchPool.h"
#include "http/ServiceEvents.h"
#include "http/ServiceLimits.h"
#include "http/Stopwatch.h"
#include "http/TimetableInUse.h"

namespace trasomat {

// What the connections of a service share.
struct ServiceParts {
  ServiceEvents& events;
  const TimetableInUse& timetable;
  SearchPool& searches;
  const ServiceLimits& limits;
};

// One connection from its acceptance to its close, driven by its loop: it
// reads the request as its bytes arrive, answers (at once, or through the
// search pool), sends the answer as the peer takes it in, and closes
// lingering. It never waits itself: after every step it tells the loop what
// it waits for (GetInterest) and until when (GetDeadline).
//
// Each request leaves three log lines: "Navázáno spojení." when accepted,
// what it gets once read, and "Ukončeno spojení [ms]." once its answer is
// out or cut off; it is reported as under way in between.
class ServedConnection {
 public:
  using Clock = std::chrono::steady_clock;

  // `wakeLoop` is called, on a search worker, when a search has output for this connection.
  ServedConnection(SocketHandle handle, const ServiceParts& service, std::function<void()> wakeLoop);
  ServedConnection(const ServedConnection&) = delete;
  ServedConnection& operator=(const ServedConnection&) = delete;

  void Begin();
  // `events` as epoll reports them.
  void OnSocketReady(uint32_t events);
  void OnSearchOutput();
  void OnClock(Clock::time_point now);

  // The service stops: a peer whose request has not arrived is closed
  // without an answer; answers under way go on.
  void OnServiceStop();
  // The service's time to stop is up: an answer under way is cut off.
  void Cut();

  SocketHandle GetHandle() const { return socket_.GetHandle(); }
  bool IsClosed() const { return stage_ == Stage::kClosed; }
  uint32_t GetInterest() const;
  Clock::time_point GetDeadline() const { return deadline_; }

 private:
  enum class Stage { kReading, kAnswering, kLingering, kClosed };
  enum class AnswerEnd { kSent, kPeerGone, kTimeUp };

  void ReceiveRequest();
  void StartAnswer();
  bool TryStartSearch(Request& request, const std::shared_ptr<const ServedTimetable>& timetable);
  void SendWaiting();
  std::pair<std::string_view, std::string_view> NextUnsent() const;
  void MarkSent(size_t count);
  void EndAnswer(AnswerEnd end);
  void DropPeerBytes();
  void CloseNow();
  void LogLine(const std::string& text) const;

  Connection socket_;
  const SocketHandle number_;  // opens every log line of the request
  const ServiceParts& service_;
  const std::function<void()> wakeLoop_;
  Stopwatch stopwatch_;
  Stage stage_ = Stage::kReading;
  Clock::time_point deadline_ = Clock::time_point::max();

  RequestReader reader_;

  // What is still to send: the connection's own bytes first (a header, an
  // error document, what a search has written), then a shared document.
  std::shared_ptr<SearchOutput> search_;  // while a search answers
  std::string unsent_;
  size_t unsentStart_ = 0;
  SharedDocument unsentShared_;
  size_t unsentSharedStart_ = 0;
  bool sendBlocked_ = false;  // the peer's window is full: wait until it takes bytes in
  Clock::time_point sendDeadline_ = Clock::time_point::max();  // set by the first send
};

}  // namespace trasomat
