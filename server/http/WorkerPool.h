#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

// Threads that serve one connection after another, so a connection seldom
// pays for starting and ending a thread. A task goes to a thread that waits
// for work, or to a new thread when none waits: every task has a thread of
// its own at once, however many run and however long they take, so a slow
// peer holds up nobody but its own thread. A thread that has waited for work
// for `idleTime` ends.
class WorkerPool {
 public:
  explicit WorkerPool(std::chrono::milliseconds idleTime) : idleTime_(idleTime) {}
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // Starts the task on a waiting or a new thread. False, with the task not
  // run, when no thread can be started.
  bool Run(std::function<void()> task);

  // Threads waiting for work at this moment.
  std::size_t CountWaiting();

 private:
  void Serve(std::function<void()> task);

  const std::chrono::milliseconds idleTime_;
  std::mutex mutex_;
  std::condition_variable taskAdded_;
  std::deque<std::function<void()>> tasks_;  // each one promised to a waiting thread
  std::size_t waiting_ = 0;
};
