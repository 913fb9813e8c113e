#include "SignalCleanup.hpp"

#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace console::internal {

namespace {

int pendingFolder = -1;
char pendingName[NAME_MAX + 1];
volatile std::sig_atomic_t pending = 0;
volatile std::sig_atomic_t progressShown = 0;

// Only async-signal-safe calls. The ending signals are held while the
// handler runs, so the signal raised again here (and any other that comes
// meanwhile) ends the program by its default action as soon as the handler
// returns.
void cleanUpAndEnd(int signal) {
    const int error = errno;
    if (pending != 0) ::unlinkat(pendingFolder, pendingName, 0);
    if (progressShown != 0) {
        static const char erase[] = "\r\x1b[K";
        (void)!::write(STDERR_FILENO, erase, sizeof erase - 1);
    }
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    ::sigaction(signal, &byDefault, nullptr);
    (void)::raise(signal);
    errno = error;
}

}  // namespace

const sigset_t& endingSignals() {
    static const sigset_t signals = [] {
        sigset_t all;
        sigemptyset(&all);
        for (const int signal : {SIGHUP, SIGINT, SIGQUIT, SIGILL, SIGTRAP, SIGABRT, SIGBUS, SIGFPE, SIGUSR1, SIGSEGV,
                                 SIGUSR2, SIGPIPE, SIGALRM, SIGTERM, SIGXCPU, SIGVTALRM, SIGPROF, SIGSYS}) {
            sigaddset(&all, signal);
        }
#ifdef SIGIO
        sigaddset(&all, SIGIO);
#endif
#ifdef SIGPWR
        sigaddset(&all, SIGPWR);
#endif
#ifdef SIGSTKFLT
        sigaddset(&all, SIGSTKFLT);
#endif
        for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) sigaddset(&all, signal);
        return all;
    }();
    return signals;
}

void catchEndingSignals() {
    static bool caught = false;
    if (caught) return;
    caught = true;
    for (int signal = 1; signal < NSIG; ++signal) {
        if (sigismember(&endingSignals(), signal) != 1) continue;
        struct sigaction current {};
        if (::sigaction(signal, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) continue;
        struct sigaction action {};
        action.sa_handler = cleanUpAndEnd;
        action.sa_mask = endingSignals();
        ::sigaction(signal, &action, nullptr);
    }
}

void setPendingFile(int folder, const char* name) {
    const std::size_t size = std::min(std::strlen(name), sizeof pendingName - 1);
    std::memcpy(pendingName, name, size);
    pendingName[size] = '\0';
    pendingFolder = folder;
    pending = 1;
}

void clearPendingFile() { pending = 0; }

void setProgressShown(bool shown) { progressShown = shown ? 1 : 0; }

EndingSignalsHeld::EndingSignalsHeld() { ::sigprocmask(SIG_BLOCK, &endingSignals(), &previous_); }

EndingSignalsHeld::~EndingSignalsHeld() {
    const int error = errno;
    ::sigprocmask(SIG_SETMASK, &previous_, nullptr);
    errno = error;
}

}  // namespace console::internal
