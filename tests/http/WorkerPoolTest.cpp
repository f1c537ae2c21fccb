#include "http/WorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Pools are never destroyed, as in the server: a thread that ends may still
// be leaving the pool's lock. Like the server's, each stays reachable from a
// static to the end, so the leak checker does not count it as lost once its
// threads are gone.
WorkerPool& NewPool(std::chrono::milliseconds idleTime) {
  static auto& pools = *new std::vector<WorkerPool*>;
  return *pools.emplace_back(new WorkerPool(idleTime));
}

// Waits, bounded, until the pool has `count` threads waiting for work.
bool WaitForWaiting(WorkerPool& pool, std::size_t count) {
  for (int i = 0; i < 1000; ++i) {
    if (pool.CountWaiting() == count) return true;
    std::this_thread::sleep_for(10ms);
  }
  return false;
}

TEST(WorkerPoolTest, ThreadThatFinishedATaskTakesTheNext) {
  WorkerPool& pool = NewPool(10s);
  std::promise<std::thread::id> first;
  ASSERT_TRUE(pool.Run([&] { first.set_value(std::this_thread::get_id()); }));
  const std::thread::id firstThread = first.get_future().get();
  ASSERT_TRUE(WaitForWaiting(pool, 1));

  std::promise<std::thread::id> second;
  ASSERT_TRUE(pool.Run([&] { second.set_value(std::this_thread::get_id()); }));
  EXPECT_EQ(second.get_future().get(), firstThread);
}

TEST(WorkerPoolTest, TasksThatNeverEndHoldUpNoOtherTask) {
  WorkerPool& pool = NewPool(10s);
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  constexpr int kStuck = 50;
  std::atomic<int> running = 0;
  for (int i = 0; i < kStuck; ++i) {
    ASSERT_TRUE(pool.Run([&running, released] {
      ++running;
      released.wait();
    }));
  }
  std::promise<void> served;
  ASSERT_TRUE(pool.Run([&] { served.set_value(); }));
  EXPECT_EQ(served.get_future().wait_for(10s), std::future_status::ready);
  release.set_value();
  EXPECT_TRUE(WaitForWaiting(pool, kStuck + 1));
  EXPECT_EQ(running, kStuck);
}

TEST(WorkerPoolTest, ThreadWithoutWorkEndsAfterItsIdleTime) {
  WorkerPool& pool = NewPool(300ms);
  ASSERT_TRUE(pool.Run([] {}));
  ASSERT_TRUE(WaitForWaiting(pool, 1));
  EXPECT_TRUE(WaitForWaiting(pool, 0));
}

}  // namespace
