#pragma once

#include <string>

#include "http/ServerWindowLink.h"

// What the program hands to the service: the confirmed settings and the window.
// Lives until the process ends.
struct ServerStartInfo {
  int port;
  std::string timetablePath;
  ServerWindowLink* window;
};

// Loads the timetable, listens on the port and serves the connections on the
// listener's loops (ListenerLoops, of which this thread runs the first).
// Reports through the window link. Start it on a thread of its own
// (StartServerThread).
void ServerThread(const ServerStartInfo* info);
void StartServerThread(const ServerStartInfo* info);
