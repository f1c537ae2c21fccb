#include "http/SearchPool.h"

#include <system_error>
#include <utility>

namespace trasomat {

size_t SearchPool::Start(size_t count) {
  for (size_t i = 0; i < count; ++i) {
    try {
      workers_.emplace_back(&SearchPool::Work, this);
    } catch (const std::system_error&) {
      break;
    }
  }
  return workers_.size();
}

bool SearchPool::TrySubmit(SearchJob& job) {
  {
    const std::lock_guard lock(mutex_);
    if (stopping_ || waiting_.size() >= queueCapacity_) return false;
    waiting_.push_back(std::move(job));
  }
  queued_.notify_one();
  return true;
}

void SearchPool::Stop() {
  std::deque<SearchJob> dropped;
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
    dropped.swap(waiting_);
  }
  queued_.notify_all();
  for (std::thread& worker : workers_) worker.join();
  workers_.clear();
}

void SearchPool::Work() {
  SearchWorkerContext context;
  std::unique_lock lock(mutex_);
  for (;;) {
    queued_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
    if (stopping_) return;
    SearchJob job = std::move(waiting_.front());
    waiting_.pop_front();
    lock.unlock();
    // A peer that has gone while its search waited needs no answer.
    if (!job.output->IsAbandoned()) run_(job, context);
    job.output->Finish();
    job = {};  // a timetable replaced meanwhile may go with its last request, here
    lock.lock();
  }
}

}  // namespace trasomat
