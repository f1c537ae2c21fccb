/*
 * Hands each task to an idle thread or a new detached one; the thread then keeps taking queued
 * tasks until it has waited idleTime_ for nothing. Run and Serve share waiting_ and tasks_ under
 * mutex_.
 */
#include "http/WorkerPool.h"

#include <system_error>
#include <thread>
#include <utility>

bool WorkerPool::Run(std::function<void()> task) {
  {
    const std::lock_guard lock(mutex_);
    // Each task already queued has a waiting thread that will take it.
    if (waiting_ > tasks_.size()) {
      tasks_.push_back(std::move(task));
      taskAdded_.notify_one();
      return true;
    }
  }
  try {
    // The thread is detached, so nothing joins it; only a failure to start it makes Run return
    // false.
    std::thread(&WorkerPool::Serve, this, std::move(task)).detach();
    return true;
  } catch (const std::system_error&) {
    return false;
  }
}

std::size_t WorkerPool::CountWaiting() {
  const std::lock_guard lock(mutex_);
  return waiting_;
}

void WorkerPool::Serve(std::function<void()> task) {
  for (;;) {
    task();
    std::unique_lock lock(mutex_);
    ++waiting_;
    // waiting_ counts this thread while it waits, so Run queues a task only while waiting threads
    // outnumber tasks already queued.
    const bool gotWork = taskAdded_.wait_for(lock, idleTime_, [this] { return !tasks_.empty(); });
    --waiting_;
    if (!gotWork) return;
    task = std::move(tasks_.front());
    tasks_.pop_front();
  }
}
