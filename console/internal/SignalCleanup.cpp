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
volatile std::sig_atomic_t progressOnScreen = 0;
volatile std::sig_atomic_t continued = 0;

constexpr const char eraseLine[] = "\r\x1b[K";

void writeErase() { (void)!::write(STDERR_FILENO, eraseLine, sizeof eraseLine - 1); }

// Only async-signal-safe calls. The ending signals are held while the
// handler runs, so the signal raised again here (and any other that comes
// meanwhile) ends the program by its default action as soon as the handler
// returns.
void cleanUpAndEnd(int signal) {
    const int error = errno;
    if (pending != 0) ::unlinkat(pendingFolder, pendingName, 0);
    if (progressOnScreen != 0) writeErase();
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    ::sigaction(signal, &byDefault, nullptr);
    (void)::raise(signal);
    errno = error;
}

const sigset_t& stopSignals() {
    static const sigset_t signals = [] {
        sigset_t stops;
        sigemptyset(&stops);
        for (const int signal : {SIGTSTP, SIGTTIN, SIGTTOU}) sigaddset(&stops, signal);
        return stops;
    }();
    return signals;
}

// Only async-signal-safe calls. The line is erased only by the terminal's
// foreground process group (a background job's write would stop it again);
// then the signal, at its default action and let through, stops the
// program here until SIGCONT, and the handler is put back.
void eraseAndStop(int signal) {
    const int error = errno;
    if (progressOnScreen != 0) {
        const pid_t foreground = ::tcgetpgrp(STDERR_FILENO);
        if (foreground < 0 || foreground == ::getpgrp()) {
            writeErase();
            progressOnScreen = 0;
        }
    }
    struct sigaction byDefault {};
    struct sigaction ours {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    ::sigaction(signal, &byDefault, &ours);
    (void)::raise(signal);
    sigset_t just;
    sigemptyset(&just);
    sigaddset(&just, signal);
    ::sigprocmask(SIG_UNBLOCK, &just, nullptr);
    ::sigaction(signal, &ours, nullptr);
    errno = error;
}

void noteContinued(int) { continued = 1; }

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
        if (sigismember(&endingSignals(), signal) == 1) replaceDefaultAction(signal, cleanUpAndEnd, endingSignals());
    }
}

void replaceDefaultAction(int signal, void (*handler)(int), const sigset_t& mask, int flags) {
    struct sigaction current {};
    if (::sigaction(signal, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) return;
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_mask = mask;
    action.sa_flags = flags;
    ::sigaction(signal, &action, nullptr);
}

void setPendingFile(int folder, const char* name) {
    const std::size_t size = std::min(std::strlen(name), sizeof pendingName - 1);
    std::memcpy(pendingName, name, size);
    pendingName[size] = '\0';
    pendingFolder = folder;
    pending = 1;
}

void clearPendingFile() { pending = 0; }

void setProgressShown(bool shown) { progressOnScreen = shown ? 1 : 0; }

bool progressShown() { return progressOnScreen != 0; }

void catchStopSignals() {
    static bool caught = false;
    if (caught) return;
    caught = true;
    // Ending and stop signals wait while one of these runs.
    sigset_t held = endingSignals();
    for (const int stop : {SIGTSTP, SIGTTIN, SIGTTOU}) sigaddset(&held, stop);
    for (const int signal : {SIGTSTP, SIGTTIN, SIGTTOU}) replaceDefaultAction(signal, eraseAndStop, held, SA_RESTART);
    replaceDefaultAction(SIGCONT, noteContinued, held, SA_RESTART);
}

bool continuedSinceAsked() {
    if (continued == 0) return false;
    continued = 0;
    return true;
}

SignalsHeld::SignalsHeld(const sigset_t& signals) { ::sigprocmask(SIG_BLOCK, &signals, &previous_); }

SignalsHeld::~SignalsHeld() {
    const int error = errno;
    ::sigprocmask(SIG_SETMASK, &previous_, nullptr);
    errno = error;
}

StopSignalsHeld::StopSignalsHeld() : SignalsHeld(stopSignals()) {}

EndingSignalsHeld::EndingSignalsHeld() : SignalsHeld(endingSignals()) {}

}  // namespace console::internal
