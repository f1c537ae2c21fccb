#include "http/ConnectionLoop.h"

#include <sys/epoll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <limits>
#include <system_error>

#include "http/SystemError.h"

namespace trasomat {

namespace {

// epoll's names for the two handles that are not connections.
constexpr uint64_t kListenerId = 0;
constexpr uint64_t kWakeId = 1;
constexpr uint64_t kFirstConnectionId = 2;

// Connections taken in one turn: the rest wait for the next turn, or for
// another loop, so that the connections already taken are served meanwhile.
constexpr int kAcceptsPerTurn = 32;
// How long the listener rests when descriptors or memory are short: the
// connections being served give some back meanwhile.
constexpr std::chrono::milliseconds kShortagePause{100};

}  // namespace

ConnectionLoop::ConnectionLoop(Listener& listener, const ServiceParts& service)
    : listener_(listener), service_(service), poller_(epoll_create1(EPOLL_CLOEXEC)), nextId_(kFirstConnectionId) {
  if (poller_ < 0) {
    LogFailedCall("epoll_create1", errno);
    return;
  }
  if (wakeEvent_.GetHandle() < 0) {
    LogFailedCall("eventfd", errno);
    return;
  }
  if (Watch(EPOLL_CTL_ADD, wakeEvent_.GetHandle(), EPOLLIN, kWakeId)) WatchListener(true);
}

ConnectionLoop::~ConnectionLoop() {
  if (thread_.joinable()) {
    Stop(Clock::now());
    thread_.join();
  }
  if (poller_ >= 0) close(poller_);
}

bool ConnectionLoop::Start() {
  // Without the listener watched the loop would never serve anyone.
  if (!listenerWatched_) return false;
  try {
    thread_ = std::thread(&ConnectionLoop::Run, this);
    return true;
  } catch (const std::system_error&) {
    return false;
  }
}

void ConnectionLoop::Stop(Clock::time_point cutAt) {
  {
    const std::lock_guard lock(mutex_);
    stopRequested_ = true;
    requestedCutAt_ = cutAt;
  }
  Wake();
}

void ConnectionLoop::Join() {
  if (thread_.joinable()) thread_.join();
}

void ConnectionLoop::Run() {
  std::array<epoll_event, 64> events;
  for (;;) {
    const int ready = epoll_wait(poller_, events.data(), static_cast<int>(events.size()), WaitTimeout(Clock::now()));
    if (ready < 0 && errno != EINTR) {
      // Only a fault of the loop itself fails the wait: it would fail again at once.
      LogFailedCall("epoll_wait", errno);
      break;
    }
    for (int i = 0; i < ready; ++i) {
      const uint64_t id = events[i].data.u64;
      const uint32_t happened = events[i].events;
      if (id == kListenerId) {
        AcceptWaiting();
      } else if (id == kWakeId) {
        TakeWakeUps();
      } else {
        Step(id, [happened](ServedConnection& connection) { connection.OnSocketReady(happened); });
      }
    }
    const Clock::time_point now = Clock::now();
    RunTimers(now);
    if (!stopping_ && !listenerWatched_ && now >= listenerPausedUntil_) WatchListener(true);
    if (stopping_ && (connections_.empty() || now >= cutAt_)) break;
  }
  CutAll();
}

// Until the next timer, the end of a pause of the listener, or the cut of a stop.
int ConnectionLoop::WaitTimeout(Clock::time_point now) const {
  Clock::time_point until = timers_.empty() ? Clock::time_point::max() : timers_.begin()->first;
  if (!listenerWatched_) until = std::min(until, listenerPausedUntil_);
  if (stopping_) until = std::min(until, cutAt_);
  if (until == Clock::time_point::max()) return -1;
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - now).count();
  return static_cast<int>(std::clamp<int64_t>(left, 0, std::numeric_limits<int>::max()));
}

void ConnectionLoop::AcceptWaiting() {
  for (int i = 0; i < kAcceptsPerTurn; ++i) {
    const Result<SocketHandle, AcceptStall> accepted = listener_.Accept();
    if (!accepted) {
      if (accepted.GetError() == AcceptStall::kNoneWaiting) return;
      WatchListener(false);
      listenerPausedUntil_ =
          accepted.GetError() == AcceptStall::kShortage ? Clock::now() + kShortagePause : Clock::time_point::max();
      return;
    }
    const uint64_t id = nextId_++;
    auto connection = std::make_unique<ServedConnection>(*accepted, service_, [this, id] { PostSearchOutput(id); });
    // Its request has mostly arrived already: it may even be answered before epoll need watch it.
    connection->Begin();
    if (connection->IsClosed()) continue;
    Entry& entry = connections_[id];
    entry.connection = std::move(connection);
    entry.timer = timers_.end();
    entry.interest = entry.connection->GetInterest();
    // Unwatched, the connection still ends at its deadline.
    Watch(EPOLL_CTL_ADD, *accepted, entry.interest, id);
    FollowUp(id, entry);
  }
}

// Every loop waits for the listener exclusively: a new connection wakes one
// sleeping loop, not all of them.
void ConnectionLoop::WatchListener(bool watch) {
  if (watch == listenerWatched_) return;
  if (Watch(watch ? EPOLL_CTL_ADD : EPOLL_CTL_DEL, listener_.GetHandle(), EPOLLIN | EPOLLEXCLUSIVE, kListenerId)) {
    listenerWatched_ = watch;
  }
}

bool ConnectionLoop::Watch(int operation, int handle, uint32_t events, uint64_t id) {
  epoll_event interest{events, {}};
  interest.data.u64 = id;
  if (epoll_ctl(poller_, operation, handle, &interest) == 0) return true;
  LogFailedCall("epoll_ctl", errno);
  return false;
}

void ConnectionLoop::LogFailedCall(const char* call, int error) const {
  service_.events.Log("CHYBA: " + SystemErrorText(call, error) + ".");
}

void ConnectionLoop::TakeWakeUps() {
  wakeEvent_.Take();
  std::vector<uint64_t> outputs;
  bool stop;
  {
    const std::lock_guard lock(mutex_);
    outputs.swap(searchOutputs_);
    stop = stopRequested_;
    if (stop) cutAt_ = requestedCutAt_;
  }
  for (uint64_t id : outputs) {
    Step(id, [](ServedConnection& connection) { connection.OnSearchOutput(); });
  }
  if (stop && !stopping_) BeginStop();
}

void ConnectionLoop::BeginStop() {
  stopping_ = true;
  WatchListener(false);
  std::vector<uint64_t> ids;
  for (const auto& [id, entry] : connections_) ids.push_back(id);
  for (uint64_t id : ids) {
    Step(id, [](ServedConnection& connection) { connection.OnServiceStop(); });
  }
}

void ConnectionLoop::RunTimers(Clock::time_point now) {
  while (!timers_.empty() && timers_.begin()->first <= now) {
    Step(timers_.begin()->second, [now](ServedConnection& connection) { connection.OnClock(now); });
  }
}

void ConnectionLoop::CutAll() {
  for (auto& [id, entry] : connections_) entry.connection->Cut();
  connections_.clear();
  timers_.clear();
}

template <typename StepOnConnection>
void ConnectionLoop::Step(uint64_t id, StepOnConnection step) {
  const auto found = connections_.find(id);
  if (found == connections_.end()) return;  // closed meanwhile
  step(*found->second.connection);
  if (found->second.connection->IsClosed()) {
    Forget(found);
  } else {
    FollowUp(id, found->second);
  }
}

void ConnectionLoop::FollowUp(uint64_t id, Entry& entry) {
  const ServedConnection& connection = *entry.connection;
  if (connection.GetInterest() != entry.interest) {
    entry.interest = connection.GetInterest();
    Watch(EPOLL_CTL_MOD, connection.GetHandle(), entry.interest, id);
  }
  const Clock::time_point deadline = connection.GetDeadline();
  const bool timed = entry.timer != timers_.end();
  if (timed && entry.timer->first == deadline) return;
  if (timed) timers_.erase(entry.timer);
  entry.timer = deadline == Clock::time_point::max() ? timers_.end() : timers_.emplace(deadline, id);
}

// Closing its socket has taken it out of epoll.
void ConnectionLoop::Forget(std::unordered_map<uint64_t, Entry>::iterator connection) {
  if (connection->second.timer != timers_.end()) timers_.erase(connection->second.timer);
  connections_.erase(connection);
}

void ConnectionLoop::Wake() { wakeEvent_.Give(); }

void ConnectionLoop::PostSearchOutput(uint64_t id) {
  {
    const std::lock_guard lock(mutex_);
    searchOutputs_.push_back(id);
  }
  Wake();
}

}  // namespace trasomat
