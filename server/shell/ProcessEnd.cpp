/*
 * Flushes all C output streams, then exits, skipping static destructors.
 */
#include "shell/ProcessEnd.h"

#include <cstdio>
#include <cstdlib>

void EndProcess(int status) {
  std::fflush(nullptr);
  std::_Exit(status);
}
