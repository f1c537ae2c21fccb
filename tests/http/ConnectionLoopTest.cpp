#include "http/ConnectionLoop.h"

#include <gtest/gtest.h>

#include <optional>

#include "DescriptorShortage.h"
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

  // UndefinedBehaviorSanitizer checks the type behind a virtual call the
  // first time it meets it, and that check takes descriptors of its own: a
  // call through another recorder meets the type while there are some.
  EventRecorder meetsTheType;
  static_cast<ServiceEvents&>(meetsTheType).Log("");

  std::optional<DescriptorShortage> shortage(std::in_place);
  ConnectionLoop loop(listener, parts);
  shortage.reset();

  EXPECT_FALSE(loop.Start());
  EXPECT_EQ(events.Events(), std::vector<std::string>{"log:CHYBA: epoll_create1: Too many open files."});
}

}  // namespace

}  // namespace trasomat
