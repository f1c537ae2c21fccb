#pragma once

#include "shell/ServerShell.h"

namespace trasomat {

// The application: its one job is the start-up sequence. When Start returns,
// the program is to end.
class ServerApp {
 public:
  explicit ServerApp(ServerShell& shell) : shell_(shell) {}

  // Prepares the process for serving, reads the settings file, has the
  // settings confirmed (cancelling ends here, nothing written), writes them
  // back and runs the main window with the service until the window ends.
  // Returns the program's exit status.
  int Start();

 private:
  ServerShell& shell_;
};

}  // namespace trasomat
