#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace trasomat {

// While it lives, every descriptor number the process may use is taken: the
// soft limit stands at the lowest free number, so the next descriptor any
// call asks for is refused with EMFILE. The limit is restored when it goes.
class DescriptorShortage {
 public:
  DescriptorShortage() {
    getrlimit(RLIMIT_NOFILE, &saved_);
    const int lowestFree = open("/dev/null", O_RDONLY);
    close(lowestFree);
    rlimit exhausted = saved_;
    exhausted.rlim_cur = static_cast<rlim_t>(lowestFree);
    setrlimit(RLIMIT_NOFILE, &exhausted);
  }
  DescriptorShortage(const DescriptorShortage&) = delete;
  DescriptorShortage& operator=(const DescriptorShortage&) = delete;
  ~DescriptorShortage() { setrlimit(RLIMIT_NOFILE, &saved_); }

 private:
  rlimit saved_{};
};

}  // namespace trasomat
