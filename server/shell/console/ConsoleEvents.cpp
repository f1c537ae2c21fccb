/*
 * Turns three signals into a readable descriptor and polls it with a WakeEvent, so one blocking
 * Wait reports whichever comes first.
 */
#include "shell/console/ConsoleEvents.h"

#include <poll.h>
#include <pthread.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace trasomat {

ConsoleEvents::ConsoleEvents() {
  sigset_t handled;
  sigemptyset(&handled);
  sigaddset(&handled, SIGINT);
  sigaddset(&handled, SIGTERM);
  sigaddset(&handled, SIGHUP);
  // Blocking must come before signalfd: an unblocked signal would still take its default action
  // and end the process before it could be read.
  pthread_sigmask(SIG_BLOCK, &handled, nullptr);
  signals_ = signalfd(-1, &handled, SFD_CLOEXEC);
}

ConsoleEvents::~ConsoleEvents() { close(signals_); }

ConsoleEvents::Event ConsoleEvents::Wait() {
  for (;;) {
    pollfd waiting[] = {{windowEnded_.GetHandle(), POLLIN, 0}, {signals_, POLLIN, 0}};
    // Any poll error just retries the wait.
    if (poll(waiting, 2, -1) < 0) continue;  // EINTR
    // The window's end is checked first, so it wins over a signal arriving at the same moment.
    if ((waiting[0].revents & POLLIN) != 0) return Event::kWindowEnded;
    signalfd_siginfo signal{};
    // A short read is ignored and the wait starts again.
    if (read(signals_, &signal, sizeof signal) != sizeof signal) continue;
    if (signal.ssi_signo == SIGHUP) return Event::kReloadSignal;
    return Event::kEndSignal;
  }
}

void ConsoleEvents::EndWindow() { windowEnded_.Give(); }

}  // namespace trasomat
