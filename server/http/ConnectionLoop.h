#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "http/Listener.h"
#include "http/ServedConnection.h"
#include "http/WakeEvent.h"

namespace trasomat {

// One loop of the service, on a thread of its own. It takes connections from
// the listener and serves each from its acceptance to its close, waiting for
// none of them: epoll tells it which peer has sent bytes or taken some in,
// and a timer which has run out of time. So a peer that is slow or silent
// costs a descriptor and a little memory, never a thread. The loops share
// the listener; a waiting connection wakes one of them.
class ConnectionLoop {
 public:
  using Clock = std::chrono::steady_clock;

  ConnectionLoop(Listener& listener, const ServiceParts& service);
  ConnectionLoop(const ConnectionLoop&) = delete;
  ConnectionLoop& operator=(const ConnectionLoop&) = delete;
  // Stops at once when it still runs.
  ~ConnectionLoop();

  // False when its thread cannot be started, or when the system calls that
  // set the loop up failed (each failure is logged with its reason).
  bool Start();

  // From any thread. The loop takes no more connections and closes those
  // whose request has not arrived; answers under way go on until `cutAt`,
  // then are cut off, and the thread ends.
  void Stop(Clock::time_point cutAt);
  void Join();

 private:
  // Connections by the moment they must be looked at, earliest first.
  using Timers = std::multimap<Clock::time_point, uint64_t>;

  // What the loop keeps of a connection besides the connection itself.
  struct Entry {
    std::unique_ptr<ServedConnection> connection;
    uint32_t interest = 0;   // the events epoll watches for it
    Timers::iterator timer;  // its deadline; the end of the timers for none
  };

  void Run();
  int WaitTimeout(Clock::time_point now) const;
  void AcceptWaiting();
  void WatchListener(bool watch);
  // epoll_ctl of `handle` under `id`; a failure is logged, and false.
  bool Watch(int operation, int handle, uint32_t events, uint64_t id);
  void LogFailedCall(const char* call, int error) const;  // with the system's reason
  void TakeWakeUps();
  void BeginStop();
  void RunTimers(Clock::time_point now);
  void CutAll();

  // Carries out `step` on the connection and then follows it up: what epoll
  // watches, the timer, or its removal once closed.
  template <typename StepOnConnection>
  void Step(uint64_t id, StepOnConnection step);
  void FollowUp(uint64_t id, Entry& entry);
  void Forget(std::unordered_map<uint64_t, Entry>::iterator connection);

  // Any thread: wakes the loop from its wait.
  void Wake();
  void PostSearchOutput(uint64_t id);

  Listener& listener_;
  const ServiceParts& service_;
  const int poller_;
  const WakeEvent wakeEvent_;

  // The loop's own state, on its thread only.
  std::unordered_map<uint64_t, Entry> connections_;
  uint64_t nextId_;
  Timers timers_;
  bool listenerWatched_ = false;
  Clock::time_point listenerPausedUntil_ = Clock::time_point::max();
  bool stopping_ = false;
  Clock::time_point cutAt_ = Clock::time_point::max();

  // What other threads hand to the loop.
  std::mutex mutex_;
  std::vector<uint64_t> searchOutputs_;  // connections whose search has output
  bool stopRequested_ = false;
  Clock::time_point requestedCutAt_;

  std::thread thread_;
};

}  // namespace trasomat
