#include "http/ConnectionLoop.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include "EventRecorder.h"
#include "http/Answer.h"

namespace trasomat {

namespace {

// With every descriptor in use, the loop cannot make its epoll instance: it
// logs the call and the system's reason, and does not start.
TEST(ConnectionLoopTest, LoopThatCannotBeSetUpSaysWhyAndDoesNotStart) {
  Listener listener;
  ASSERT_TRUE(listener.Listen(0));
  EventRecorder events;
  TimetableInUse timetable;
  SearchPool searches(1, AnswerSearch);
  const ServiceLimits limits;
  const ServiceParts parts{events, timetable, searches, limits};

  rlimit saved{};
  getrlimit(RLIMIT_NOFILE, &saved);
  const int lowestFree = open("/dev/null", O_RDONLY);
  close(lowestFree);
  rlimit exhausted = saved;
  exhausted.rlim_cur = static_cast<rlim_t>(lowestFree);
  setrlimit(RLIMIT_NOFILE, &exhausted);
  ConnectionLoop loop(listener, parts);
  setrlimit(RLIMIT_NOFILE, &saved);

  EXPECT_FALSE(loop.Start());
  EXPECT_EQ(events.Events(), std::vector<std::string>{"log:CHYBA: epoll_create1: Too many open files."});
}

}  // namespace

}  // namespace trasomat
