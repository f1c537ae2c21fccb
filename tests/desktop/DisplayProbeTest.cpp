/*
 * Tests ProbeDisplay, which reads DISPLAY and WAYLAND_DISPLAY and reports whether a named display
 * answers. The fixture creates a temporary XDG_RUNTIME_DIR holding a listening socket named
 * wayland-test. Each case sets both variables only for its own iteration. Unset and empty
 * variables both count as not named. A Wayland socket that answers makes the result Reachable, yet
 * the reported name is the X one whenever DISPLAY is set.
 */
#include "DisplayProbe.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "TemporaryWorkingDirectory.h"
#include "UnusedXDisplay.h"

namespace trasomat {

namespace {

// Sets an environment variable for the life of the object, or unsets it.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::optional<std::string>& value) : name_(name) {
    // The old value is saved before anything changes, so the destructor can restore it, or unset
    // the variable if it had none.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedVariable() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// A listening Unix socket, as a Wayland compositor keeps one.
class ListeningSocket {
 public:
  explicit ListeningSocket(const std::string& path) : handle_(socket(AF_UNIX, SOCK_STREAM, 0)) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The address starts zeroed and the copy stops one byte short, so sun_path always ends in a
    // zero byte; a longer path is cut off instead.
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    // Listening is true only when both bind and listen succeed, and the test asserts it before
    // relying on the socket.
    listening_ = bind(handle_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && listen(handle_, 4) == 0;
  }
  ~ListeningSocket() { close(handle_); }
  ListeningSocket(const ListeningSocket&) = delete;
  ListeningSocket& operator=(const ListeningSocket&) = delete;
  bool Listening() const { return listening_; }

 private:
  int handle_;
  bool listening_ = false;
};

class DisplayProbeTest : public ::testing::Test {
 protected:
  TemporaryWorkingDirectory runtimeDirectory_;
  // Members initialise in declaration order: the directory exists before XDG_RUNTIME_DIR points at
  // it, and the socket is then made inside it.
  ScopedVariable runtime_{"XDG_RUNTIME_DIR", runtimeDirectory_.Path().string()};
  ListeningSocket compositor_{(runtimeDirectory_.Path() / "wayland-test").string()};
};

TEST_F(DisplayProbeTest, TellsNamedDisplaysThatAnswerFromThoseThatDoNot) {
  ASSERT_TRUE(compositor_.Listening());
  const std::string deadX = UnusedXDisplay();
  // The cases show that the full socket path is accepted as WAYLAND_DISPLAY, as well as the bare
  // name resolved under XDG_RUNTIME_DIR.
  const std::string waylandPath = (runtimeDirectory_.Path() / "wayland-test").string();
  const struct {
    std::optional<std::string> x;
    std::optional<std::string> wayland;
    DisplayProbe::State state;
    std::string name;
  } cases[] = {
      {std::nullopt, std::nullopt, DisplayProbe::NotNamed, ""},
      {"", "", DisplayProbe::NotNamed, ""},
      {deadX, std::nullopt, DisplayProbe::Unreachable, deadX},
      {std::nullopt, "wayland-gone", DisplayProbe::Unreachable, "wayland-gone"},
      {deadX, "wayland-gone", DisplayProbe::Unreachable, deadX},
      {std::nullopt, "wayland-test", DisplayProbe::Reachable, "wayland-test"},
      {std::nullopt, waylandPath, DisplayProbe::Reachable, waylandPath},
      {deadX, "wayland-test", DisplayProbe::Reachable, deadX},
  };
  for (const auto& c : cases) {
    // Both variables are set for each case and restored at the end of the iteration, so no case
    // sees another's environment.
    const ScopedVariable x("DISPLAY", c.x);
    const ScopedVariable wayland("WAYLAND_DISPLAY", c.wayland);
    const DisplayProbe probe = ProbeDisplay();
    const std::string label = c.x.value_or("-") + " " + c.wayland.value_or("-");
    EXPECT_EQ(probe.state, c.state) << label;
    EXPECT_EQ(probe.name, c.name) << label;
  }
}

}  // namespace

}  // namespace trasomat
