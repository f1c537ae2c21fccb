#pragma once
// What the client's tests share: a headless application, and from
// tests/support a working directory of their own for "temp.xml" and the
// loopback helpers, fed with std::string.

#include "TemporaryWorkingDirectory.h"

namespace dotaznik {

// Creates the one QApplication of the test process on Qt's offscreen platform.
void EnsureApplication();

}  // namespace dotaznik
