#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "http/SearchJob.h"

namespace trasomat {

// The workers that run the searches, about one a processor, and the bounded
// queue of searches waiting for one. A search that finds the queue full is
// not taken: it is answered at once with an error instead of waiting for
// long. Searches thus never run on a loop's thread and never compete for the
// processors in greater numbers than there are workers.
class SearchPool {
 public:
  SearchPool(size_t queueCapacity, SearchRunner run) : queueCapacity_(queueCapacity), run_(std::move(run)) {}
  SearchPool(const SearchPool&) = delete;
  SearchPool& operator=(const SearchPool&) = delete;
  ~SearchPool() { Stop(); }

  // Starts up to `count` workers; returns how many could be started.
  size_t Start(size_t count);

  // Queues the job, moving it, unless the queue is full; false then, and the
  // job stays the caller's.
  bool TrySubmit(SearchJob& job);

  // Drops the searches that wait, and waits for the workers to end. A search
  // under way ends once its output is abandoned (SearchOutput::SendPiece).
  void Stop();

 private:
  void Work();

  const size_t queueCapacity_;
  const SearchRunner run_;
  std::mutex mutex_;
  std::condition_variable queued_;
  std::deque<SearchJob> waiting_;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace trasomat
