#pragma once

#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace trasomat {

// A wake-up that one thread gives and another waits for in poll or epoll,
// carrying no data (an eventfd). Closed when the object goes.
class WakeEvent {
 public:
  // Non-blocking, so that a loop can take the wake-ups it was given without
  // waiting when there are none.
  WakeEvent() : handle_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}
  ~WakeEvent() { close(handle_); }
  WakeEvent(const WakeEvent&) = delete;
  WakeEvent& operator=(const WakeEvent&) = delete;

  int GetHandle() const { return handle_; }

  // From any thread; readable from then until taken.
  void Give() const {
    const uint64_t one = 1;
    while (write(handle_, &one, sizeof one) < 0 && errno == EINTR) {
    }
  }

  // Takes every wake-up given so far.
  void Take() const {
    uint64_t count;
    while (read(handle_, &count, sizeof count) < 0 && errno == EINTR) {
    }
  }

 private:
  const int handle_;
};

}  // namespace trasomat
