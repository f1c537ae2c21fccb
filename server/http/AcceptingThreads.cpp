#include "http/AcceptingThreads.h"

#include <system_error>
#include <thread>
#include <utility>

AcceptingThreads::AcceptingThreads(TcpSocket& listener, std::chrono::milliseconds idleTime, ConnectionTask serve,
                                   ConnectionTask refuse)
    : listener_(listener), serve_(std::move(serve)), refuse_(std::move(refuse)) {
  listener_.LimitAcceptWait(idleTime);
}

void AcceptingThreads::AcceptAndServe() {
  ReturnToAccepting();
  AcceptUntilIdleOrFailed();
}

std::size_t AcceptingThreads::CountAccepting() {
  const std::lock_guard lock(mutex_);
  return accepting_;
}

// Runs on a thread already counted as accepting.
void AcceptingThreads::AcceptUntilIdleOrFailed() {
  for (;;) {
    const SocketHandle connection = listener_.Accept();
    if (connection == kNoSocket) {
      LeaveAccepting(true);
      return;
    }
    if (connection == kNoConnectionYet) {
      if (LeaveAccepting(false)) return;
      continue;
    }
    if (MakeSureAnotherAccepts()) {
      serve_(connection);
    } else {
      refuse_(connection);
    }
    ReturnToAccepting();
  }
}

// False, with the thread still counted, when it is the last one accepting
// and `evenIfLast` is not set.
bool AcceptingThreads::LeaveAccepting(bool evenIfLast) {
  const std::lock_guard lock(mutex_);
  if (accepting_ == 1 && !evenIfLast) return false;
  --accepting_;
  return true;
}

// The calling thread has taken a connection and stops accepting. Unless
// another thread still accepts, a new one is started, counted before it runs
// so that no other thread starts one too. False when none could be started.
bool AcceptingThreads::MakeSureAnotherAccepts() {
  {
    const std::lock_guard lock(mutex_);
    if (--accepting_ > 0) return true;
    ++accepting_;
  }
  try {
    std::thread(&AcceptingThreads::AcceptUntilIdleOrFailed, this).detach();
    return true;
  } catch (const std::system_error&) {
    const std::lock_guard lock(mutex_);
    --accepting_;
    return false;
  }
}

void AcceptingThreads::ReturnToAccepting() {
  const std::lock_guard lock(mutex_);
  ++accepting_;
}
