#pragma once

#include <csignal>

namespace console::internal {

// What a signal that ends the program cleans up before the program ends:
// the temporary result file being written, and the progress line on the
// terminal. Each signal whose default action ends the program and that is
// still at that action when catchEndingSignals() first runs gets a handler
// that cleans up, restores the default action and raises the signal again,
// so the exit status still shows it. A signal the caller left ignored, or
// handled, stays so.
//
// Signals 32 and 33 are the C library's own: they can be neither caught
// nor held here, and like SIGKILL they end the program without cleaning up.

// The ending signals that can be caught: SIGHUP, SIGINT, SIGQUIT, SIGILL,
// SIGTRAP, SIGABRT, SIGBUS, SIGFPE, SIGUSR1, SIGSEGV, SIGUSR2, SIGPIPE,
// SIGALRM, SIGTERM, SIGXCPU, SIGVTALRM, SIGPROF, SIGSYS, SIGIO, SIGPWR,
// SIGSTKFLT and SIGRTMIN to SIGRTMAX.
const sigset_t& endingSignals();

// Installs the handlers, once per process.
void catchEndingSignals();

// Gives `signal` the `handler` (or SIG_IGN), with `mask` held while it runs
// and `flags`, only where the signal is still at its default action: what
// the caller chose to ignore or handle stays so.
void replaceDefaultAction(int signal, void (*handler)(int), const sigset_t& mask, int flags = 0);

// The file that a signal removes: `name` in the open folder `folder`
// (copied; at most NAME_MAX bytes). Call with the ending signals held.
void setPendingFile(int folder, const char* name);
void clearPendingFile();

// Whether the progress line is on standard error, for the handler to erase.
void setProgressShown(bool shown);
bool progressShown();

// Installs, once per process, handlers for the signals that stop the
// program (SIGTSTP, SIGTTIN, SIGTTOU) that are still at their default
// action: each takes the progress line off the terminal, then stops the
// program as the default action would, so the shell still sees the signal.
// SIGCONT is noted for continuedSinceAsked().
void catchStopSignals();

// Whether a SIGCONT came since the last call: the program was continued,
// and the progress line is to be drawn again where it is in the foreground.
bool continuedSinceAsked();

// Holds `signals` back while it lives: one that comes meanwhile is
// delivered when it goes. errno is kept across its end.
class SignalsHeld {
public:
    explicit SignalsHeld(const sigset_t& signals);
    ~SignalsHeld();
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t previous_;
};

// The signals that stop the program, held, so that a stop finds the
// progress line either drawn and known as drawn, or neither.
class StopSignalsHeld : public SignalsHeld {
public:
    StopSignalsHeld();
};

// The ending signals, held.
class EndingSignalsHeld : public SignalsHeld {
public:
    EndingSignalsHeld();
};

}  // namespace console::internal
