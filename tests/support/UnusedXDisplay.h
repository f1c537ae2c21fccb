#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace trasomat {

// An X display name (":N") at which no X server listens right now: neither
// its socket file nor its abstract socket exists. Without a socket there, a
// client fails at once, as with a DISPLAY left over from an ended session.
inline std::string UnusedXDisplay() {
  std::ifstream table("/proc/net/unix");
  const std::string sockets((std::istreambuf_iterator<char>(table)), std::istreambuf_iterator<char>());
  for (int number = 99; number > 9; --number) {
    const std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
    if (!std::filesystem::exists(path) && sockets.find("@" + path + "\n") == std::string::npos) {
      return ":" + std::to_string(number);
    }
  }
  throw std::runtime_error("every X display number from 10 to 99 is taken");
}

}  // namespace trasomat
