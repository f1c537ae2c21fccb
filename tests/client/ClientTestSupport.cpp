#include "ClientTestSupport.h"

#include <QApplication>
#include <QTemporaryDir>
#include <cstdlib>

namespace dotaznik {

void EnsureApplication() {
  if (QApplication::instance() != nullptr) {
    return;
  }
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  if (std::getenv("XDG_RUNTIME_DIR") == nullptr) {
    // Private (0700) and removed when the test process ends.
    static const QTemporaryDir runtimeDirectory;
    setenv("XDG_RUNTIME_DIR", runtimeDirectory.path().toLocal8Bit().constData(), 1);
  }
  // The tests talk to loopback servers only; a proxy from the environment
  // must not come between.
  setenv("no_proxy", "*", 1);
  static int argc = 1;
  static char name[] = "dotaznik-test";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);  // lives as long as the test process
}

}  // namespace dotaznik
