#pragma once

#include <string>

namespace trasomat {

// "CALL: the system's text for ERROR" (as strerror gives it), for the log and
// for the reasons that the service's failures carry. Any thread.
std::string SystemErrorText(const char* call, int error);

}  // namespace trasomat
