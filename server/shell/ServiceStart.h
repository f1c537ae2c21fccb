#pragma once

#include <memory>

#include "shell/ServerShell.h"

namespace trasomat {

// The program's service (Service) on the confirmed settings. A reload takes
// the timetable path that the settings file names when its load begins.
std::unique_ptr<ServiceControl> StartService(const ServerSettings& settings, ServiceEvents& events);

}  // namespace trasomat
