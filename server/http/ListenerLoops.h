#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "http/SharedThread.h"
#include "http/TcpSocket.h"

// A fixed number of loops, one a processor, each on a thread of its own. A
// loop waits until connections are queued on the listener, takes them one
// after another and serves each at once, on its own thread, until none is
// left; then it waits again. The busy loops thus take the next connection
// themselves instead of waking a sleeping thread for it, and a queued request
// costs no switch between threads.
//
// A connection that must wait for its peer, or that takes long (a large
// search), would hold up the loop's other connections: its thread hands the
// loop to a new thread (SharedThread::PassOn), serves on that connection alone
// and ends with it. So slow peers and long searches each cost a thread of
// their own, as before, and never the loops.
//
// Lives until the process ends: its threads are never stopped.
class ListenerLoops {
 public:
  // Serves and closes one connection, on the loop's thread; `thread` is told
  // before that connection would hold the loop up.
  using ConnectionTask = std::function<void(SocketHandle connection, SharedThread& thread)>;

  ListenerLoops(TcpSocket& listener, std::size_t loopCount, ConnectionTask serve);
  ListenerLoops(const ListenerLoops&) = delete;
  ListenerLoops& operator=(const ListenerLoops&) = delete;

  // Starts the other loops and runs the first on the calling thread. Returns
  // when the listener fails for good, or once this thread has handed its
  // loop on and served its connection.
  void Run();

  // Threads running a loop or serving a connection that they handed their
  // loop on for.
  std::size_t CountThreads() const { return threads_; }

 private:
  class Loop;
  class Turn;

  bool StartThread(Loop& loop);
  void RunLoop(Loop& loop);
  bool ServeQueuedConnections(Loop& loop);

  TcpSocket& listener_;
  const ConnectionTask serve_;
  std::vector<std::unique_ptr<Loop>> loops_;
  std::atomic<std::size_t> threads_ = 0;
};
