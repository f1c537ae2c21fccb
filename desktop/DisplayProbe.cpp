/*
 * Tells whether a named display answers by really connecting to it and closing the connection
 * again at once. The Wayland socket is tried before the X server. An environment variable that is
 * set but empty counts as unset.
 */
#include "DisplayProbe.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdlib>

namespace trasomat {

namespace {

const char* Variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : nullptr;
}

bool XServerAnswers(const char* display) {
  // Opens the connection and reads the server's greeting, authorisation included.
  xcb_connection_t* connection = xcb_connect(display, nullptr);
  const bool answers = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);
  return answers;
}

bool UnixSocketAnswers(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // sun_path must hold the path and a terminating NUL, which the zeroed address supplies. A path
  // too long for it counts as not answering.
  if (path.size() >= sizeof address.sun_path) return false;
  path.copy(address.sun_path, path.size());
  const int handle = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (handle < 0) return false;
  const bool answers = connect(handle, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  close(handle);
  return answers;
}

bool WaylandAnswers(const char* display) {
  if (display[0] == '/') return UnixSocketAnswers(display);
  const char* runtimeDirectory = Variable("XDG_RUNTIME_DIR");
  return runtimeDirectory != nullptr && UnixSocketAnswers(std::string(runtimeDirectory) + '/' + display);
}

}  // namespace

DisplayProbe ProbeDisplay() {
  const char* x = Variable("DISPLAY");
  const char* wayland = Variable("WAYLAND_DISPLAY");
  if (x == nullptr && wayland == nullptr) return {DisplayProbe::NotNamed, {}};
  // The X connection is made only when no Wayland display is named or its socket did not answer.
  const bool answers = (wayland != nullptr && WaylandAnswers(wayland)) || (x != nullptr && XServerAnswers(x));
  // The name prefers DISPLAY even when only Wayland answered.
  return {answers ? DisplayProbe::Reachable : DisplayProbe::Unreachable, x != nullptr ? x : wayland};
}

}  // namespace trasomat
