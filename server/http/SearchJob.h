#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "http/Request.h"
#include "http/SearchOutput.h"
#include "http/ServedTimetable.h"
#include "search/SearchStorage.h"

namespace trasomat {

// What a search worker keeps from one search to the next; it belongs to one
// worker, so a search uses it without a lock.
struct SearchWorkerContext {
  SearchStorage storage;
};

// One search request, from the loop that read it to a search worker: the
// request, the timetable that was in use when it started, where its answer
// goes, and the time from which it is too late to run it.
struct SearchJob {
  using Clock = std::chrono::steady_clock;

  Request request;
  std::shared_ptr<const ServedTimetable> timetable;
  std::shared_ptr<SearchOutput> output;
  Clock::time_point startBy = Clock::time_point::max();
};

// Answers the job into its output. The service's is AnswerSearch; tests hold
// searches back with their own.
using SearchRunner = std::function<void(SearchJob& job, SearchWorkerContext& context)>;

}  // namespace trasomat
