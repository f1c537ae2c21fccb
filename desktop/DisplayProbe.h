#pragma once
// Whether the display that a Qt program would open answers. Qt ends the
// process when it cannot open its display, so a program that has another way
// to go, or a plainer word to say, asks here first.

#include <string>

namespace trasomat {

struct DisplayProbe {
  enum State {
    NotNamed,     // neither DISPLAY nor WAYLAND_DISPLAY is set
    Unreachable,  // one is named, but nothing answers there
    Reachable,
  };
  State state;
  std::string name;  // the display named, for messages: DISPLAY's value, else WAYLAND_DISPLAY's
};

// Connects to the X server that DISPLAY names and to the Wayland socket that
// WAYLAND_DISPLAY names (a name in XDG_RUNTIME_DIR or an absolute path); one
// that answers is enough.
DisplayProbe ProbeDisplay();

}  // namespace trasomat
