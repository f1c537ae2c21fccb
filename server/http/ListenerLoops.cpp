#include "http/ListenerLoops.h"

#include <sys/epoll.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <thread>
#include <utility>

// The loop's own wait on the listener. Every loop waits exclusively: a new
// connection wakes one sleeping loop, not all of them.
class ListenerLoops::Loop {
 public:
  explicit Loop(SocketHandle listener) : poller_(epoll_create1(EPOLL_CLOEXEC)) {
    epoll_event interest{EPOLLIN | EPOLLEXCLUSIVE, {}};
    epoll_ctl(poller_, EPOLL_CTL_ADD, listener, &interest);
  }
  ~Loop() { close(poller_); }
  Loop(const Loop&) = delete;
  Loop& operator=(const Loop&) = delete;

  // False when the wait itself fails.
  bool WaitForConnections() {
    epoll_event event;
    int ready;
    do {
      ready = epoll_wait(poller_, &event, 1, -1);
    } while (ready < 0 && errno == EINTR);
    return ready > 0;
  }

 private:
  const int poller_;
};

// One connection's turn on a loop's thread.
class ListenerLoops::Turn final : public SharedThread {
 public:
  Turn(ListenerLoops& loops, Loop& loop) : loops_(loops), loop_(loop) {}

  bool PassOn() override {
    passedOn_ = loops_.StartThread(loop_);
    return passedOn_;
  }
  bool WasPassedOn() const { return passedOn_; }

 private:
  ListenerLoops& loops_;
  Loop& loop_;
  bool passedOn_ = false;
};

ListenerLoops::ListenerLoops(TcpSocket& listener, std::size_t loopCount, ConnectionTask serve)
    : listener_(listener), serve_(std::move(serve)) {
  listener_.AcceptWithoutWaiting();
  for (std::size_t i = 0; i < loopCount; ++i) {
    loops_.push_back(std::make_unique<Loop>(listener_.GetHandle()));
  }
}

void ListenerLoops::Run() {
  for (std::size_t i = 1; i < loops_.size(); ++i) {
    StartThread(*loops_[i]);
  }
  ++threads_;
  RunLoop(*loops_.front());
}

// Counted before it runs, so that CountThreads never misses a loop.
bool ListenerLoops::StartThread(Loop& loop) {
  ++threads_;
  try {
    std::thread(&ListenerLoops::RunLoop, this, std::ref(loop)).detach();
    return true;
  } catch (const std::system_error&) {
    --threads_;
    return false;
  }
}

void ListenerLoops::RunLoop(Loop& loop) {
  while (loop.WaitForConnections() && ServeQueuedConnections(loop)) {
  }
  --threads_;
}

// Serves the queued connections until none is left. False when the thread
// is done with the loop: it has handed it on, or the listener has failed.
bool ListenerLoops::ServeQueuedConnections(Loop& loop) {
  for (;;) {
    const SocketHandle connection = listener_.Accept();
    if (connection == kNoConnectionYet) return true;
    if (connection == kNoSocket) return false;
    Turn turn(*this, loop);
    serve_(connection, turn);
    if (turn.WasPassedOn()) return false;
  }
}
