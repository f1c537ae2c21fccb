#pragma once

#include <string>

class Timetable;

// What the service needs of the server's main window. The service never touches
// a window itself: the desktop window, the console runner and the tests each
// implement this. Every call is synchronous: it returns only after the window
// has handled it, so a text passed in need only live for the call.
class ServerWindowLink {
 public:
  // Message numbers of the window protocol, kept for the log and for tests.
  enum Message : unsigned {
    WM_SERVER_BUSY = 0x0402,
    WM_SERVER_IDLE = 0x0403,
    WM_SERVER_LOG = 0x0404,
  };

  virtual void Log(const char* text) = 0;  // WM_SERVER_LOG: one log line, Windows-1250, without stamp
  virtual void SetBusy() = 0;              // WM_SERVER_BUSY: a request is being served
  virtual void SetIdle() = 0;              // WM_SERVER_IDLE: the request is done

  // A modal error box owned by the window (stop icon, OK only); returns once dismissed.
  virtual void ShowError(const char* text, const char* caption) = 0;
  virtual void Hide() = 0;                 // the server listens: the window goes to the tray
  virtual void End(int result) = 0;        // ends the main window, and with it the program
  // The timetable from `path` has loaded, before the service listens.
  virtual void TimetableLoaded(const Timetable& /*timetable*/, const std::string& /*path*/) {}

 protected:
  ~ServerWindowLink() = default;
};
