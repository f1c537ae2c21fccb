#pragma once

#include "http/WakeEvent.h"

namespace trasomat {

// What the console program waits for while it serves: SIGINT or SIGTERM,
// which end it as "&Konec" does, SIGHUP, which reloads the timetable, and
// the service ending the window after a failed start. From construction on,
// the three signals are blocked in the calling thread and in every thread it
// starts later, so they reach the program only here; make it before any
// other thread.
class ConsoleEvents {
 public:
  enum class Event { kEndSignal, kReloadSignal, kWindowEnded };

  ConsoleEvents();
  ConsoleEvents(const ConsoleEvents&) = delete;
  ConsoleEvents& operator=(const ConsoleEvents&) = delete;
  ~ConsoleEvents();

  Event Wait();

  // Any thread: Wait returns kWindowEnded, now or at its next call.
  void EndWindow();

 private:
  int signals_;  // signalfd of the three signals
  const WakeEvent windowEnded_;
};

}  // namespace trasomat
