#pragma once

#include <string>

class Timetable;

// What the service needs of the server's main window. The service never touches
// a window itself: the desktop window, the console and the tests each
// implement this. Any thread may call it, and no call waits for the window:
// a window hands what it is told to its own thread, so a text passed in need
// only live for the call.
class ServerWindowLink {
 public:
  virtual void Log(const char* text) = 0;  // one log line, Windows-1250, without stamp

  // A request has begun (its connection was accepted), or ended. The window
  // shows that the server is busy while at least one request is under way.
  virtual void RequestStarted() = 0;
  virtual void RequestEnded() = 0;

  // A modal error box owned by the window (stop icon, OK only); an End that
  // follows takes effect once the box is dismissed.
  virtual void ShowError(const char* text, const char* caption) = 0;
  virtual void Hide() = 0;           // the server listens: the window goes to the tray
  virtual void End(int result) = 0;  // ends the main window, and with it the program
  // The timetable from `path` has loaded: at the start, or on a reload.
  virtual void TimetableLoaded(const Timetable& /*timetable*/, const std::string& /*path*/) {}

 protected:
  ~ServerWindowLink() = default;
};
