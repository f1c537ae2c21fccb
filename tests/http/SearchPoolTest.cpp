/*
 * Tests SearchPool, a bounded queue of SearchJobs served by worker threads that Start launches,
 * fed by TrySubmit and ended by Stop. The Gate runner holds each search until opened, so a test
 * can fill the queue, watch refusals and stop the pool while a worker is busy. Cases check that a
 * refused job stays with the caller, that Stop drops queued jobs, and that a job with an abandoned
 * output is skipped.
 */
#include "http/SearchPool.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace trasomat {

namespace {

SearchJob JobWithOutput() {
  // Each job gets its own SearchOutput with a no-op callback, so the Gate's SendPiece has
  // somewhere to write.
  return {Request{}, nullptr, std::make_shared<SearchOutput>([] {})};
}

// A runner that counts the searches it ran and holds each until let go.
struct Gate {
  void Run(SearchJob& job) {
    std::unique_lock lock(mutex);
    ++started;
    changed.notify_all();
    // The predicate form covers an Open that happens before this wait and wakeups with the gate
    // still shut.
    changed.wait(lock, [this] { return open; });
    job.output->SendPiece("answered");
  }
  void Open() {
    {
      const std::lock_guard lock(mutex);
      open = true;
    }
    changed.notify_all();
  }
  bool WaitForStarted(int count) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, std::chrono::seconds(10), [&] { return started >= count; });
  }

  std::mutex mutex;
  std::condition_variable changed;
  int started = 0;
  bool open = false;
};

TEST(SearchPoolTest, SearchIsRefusedOnlyWhileTheQueueIsFull) {
  Gate gate;
  // The first argument bounds the queue: with job 0 held by the worker, jobs 1 and 2 fill it and
  // job 3 is refused.
  SearchPool pool(2, [&](SearchJob& job, SearchWorkerContext&) { gate.Run(job); });
  ASSERT_EQ(pool.Start(1), 1u);
  std::vector<SearchJob> jobs;
  for (int i = 0; i < 4; ++i) jobs.push_back(JobWithOutput());

  ASSERT_TRUE(pool.TrySubmit(jobs[0]));
  ASSERT_TRUE(gate.WaitForStarted(1));  // the worker holds it: the queue is empty again
  EXPECT_TRUE(pool.TrySubmit(jobs[1]));
  EXPECT_TRUE(pool.TrySubmit(jobs[2]));
  const std::shared_ptr<SearchOutput> refusedOutput = jobs[3].output;
  EXPECT_FALSE(pool.TrySubmit(jobs[3]));
  EXPECT_EQ(jobs[3].output, refusedOutput);  // still the caller's

  gate.Open();
  // Once opened, the one worker runs jobs 1 and 2 after job 0, so started reaches 3.
  EXPECT_TRUE(gate.WaitForStarted(3));
  pool.Stop();
}

TEST(SearchPoolTest, StopDropsTheWaitingSearchesAndEndsTheWorkers) {
  Gate gate;
  SearchPool pool(8, [&](SearchJob& job, SearchWorkerContext&) { gate.Run(job); });
  ASSERT_EQ(pool.Start(1), 1u);
  std::vector<SearchJob> jobs;
  for (int i = 0; i < 5; ++i) {
    jobs.push_back(JobWithOutput());
    ASSERT_TRUE(pool.TrySubmit(jobs.back()));
  }
  ASSERT_TRUE(gate.WaitForStarted(1));
  // Stop runs on its own thread, because the test opens the gate only once Stop is under way, and
  // stop.join follows the Open.
  std::thread stop([&] { pool.Stop(); });
  // Once the pool takes no more, the waiting ones are dropped: the held one may go.
  SearchJob late = JobWithOutput();
  // Submitting until refused detects that Stop has begun; each accepted late job is replaced by a
  // fresh one. The loop gives up after about ten seconds.
  for (int i = 0; i < 1000 && pool.TrySubmit(late); ++i) {
    late = JobWithOutput();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  gate.Open();
  stop.join();
  // Only the held job ran: the four queued ones and any late ones were dropped.
  EXPECT_EQ(gate.started, 1);
}

TEST(SearchPoolTest, SearchWhoseConnectionHasGoneIsNotRun) {
  std::vector<std::string> ran;
  std::promise<void> lastRan;
  SearchPool pool(4, [&](SearchJob& job, SearchWorkerContext&) {
    ran.push_back(job.request.protocol);
    if (job.request.protocol == "kept") lastRan.set_value();
  });
  SearchJob gone = JobWithOutput();
  gone.request.protocol = "gone";
  gone.output->Abandon();
  ASSERT_TRUE(pool.TrySubmit(gone));
  SearchJob kept = JobWithOutput();
  kept.request.protocol = "kept";
  ASSERT_TRUE(pool.TrySubmit(kept));
  // Both jobs are queued before any worker exists, so the single worker meets them in order and
  // runs only the one whose output was not abandoned.
  ASSERT_EQ(pool.Start(1), 1u);  // takes them in their order
  ASSERT_EQ(lastRan.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
  pool.Stop();
  EXPECT_EQ(ran, std::vector<std::string>{"kept"});
}

}  // namespace

}  // namespace trasomat
