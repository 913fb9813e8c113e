#pragma once

// Code under test run in a process whose calls of chosen system calls are
// each seen by its parent before the kernel carries them out (a seccomp
// user notification): what a test cannot see from outside, such as the
// order of syncs and renames, or a file's mode at one moment; and a chosen
// call failed with a chosen error, which the system would not fail on
// purpose (a quota reached, an I/O error of a folder).

#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <fstream>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "ForkedChild.hpp"

#if defined(__x86_64__)
inline constexpr unsigned watchedArchitecture = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
inline constexpr unsigned watchedArchitecture = AUDIT_ARCH_AARCH64;
#else
inline constexpr unsigned watchedArchitecture = 0;
#endif

// What `describe` returns where it also decides the call: its line, and the
// errno the call fails with instead of being carried out (0: carried out).
struct WatchedAnswer {
    std::string line;
    int error = 0;
};

struct WatchedRun {
    int status;                      // body()'s return, or 100 + the signal that ended it
    std::vector<std::string> lines;  // what `describe` made of each call, in order
};

// Runs body() in a grandchild of the test process; each of its calls of a
// system call in `numbers` waits until `describe(pid, call)`, run in its
// parent, has made a line of it, then goes on unchanged, or fails where
// `describe` returns a WatchedAnswer with an error. Nothing where the
// system offers no such notification. The run is given `seconds` to end.
template <typename Body, typename Describe>
std::optional<WatchedRun> watchSystemCalls(const std::vector<long>& numbers, const std::string& logPath, Body body,
                                           Describe describe, int seconds = 20) {
    if (watchedArchitecture == 0) return std::nullopt;
    const int status = runInChild(
        [&] {
            // The log is open before the filter, and calls on its descriptor
            // pass: the watcher, under the filter too, writes it unwatched.
            const int log = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
            if (log < 0) return 78;
            std::vector<sock_filter> program{
                BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
                BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, watchedArchitecture, 1, 0),
                BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
            };
            for (const long number : numbers) {
                program.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)));
                program.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<unsigned>(number), 0, 4));
                // The low half of the first argument (both architectures are
                // little-endian).
                program.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args)));
                program.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<unsigned>(log), 0, 1));
                program.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
                program.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_USER_NOTIF));
            }
            program.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
            const sock_fprog filter{static_cast<unsigned short>(program.size()), program.data()};
            if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) return 77;
            const auto listener = static_cast<int>(
                ::syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, SECCOMP_FILTER_FLAG_NEW_LISTENER, &filter));
            if (listener < 0) return 77;
            OwnedChild watched = startChild([&] {
                ::close(listener);
                return body();
            });
            const bool started = watched.running();
            std::vector<std::string> lines;
            std::optional<int> change;
            while (watched.running() && !(change = watched.changed())) {
                pollfd ready{listener, POLLIN, 0};
                if (::poll(&ready, 1, 10) != 1 || (ready.revents & POLLIN) == 0) continue;
                seccomp_notif call{};
                if (::ioctl(listener, SECCOMP_IOCTL_NOTIF_RECV, &call) != 0) continue;
                auto said = describe(static_cast<pid_t>(call.pid), call.data);
                seccomp_notif_resp answer{};
                answer.id = call.id;
                answer.flags = SECCOMP_USER_NOTIF_FLAG_CONTINUE;
                if constexpr (std::is_same_v<decltype(said), WatchedAnswer>) {
                    lines.push_back(said.line);
                    if (said.error != 0) {
                        answer.flags = 0;
                        answer.error = -said.error;
                    }
                } else {
                    lines.push_back(said);
                }
                (void)::ioctl(listener, SECCOMP_IOCTL_NOTIF_SEND, &answer);
            }
            std::string text;
            for (const auto& line : lines) text += line + '\n';
            for (std::size_t done = 0; done < text.size();) {
                const ssize_t written = ::write(log, text.data() + done, text.size() - done);
                if (written < 0 && errno == EINTR) continue;
                if (written <= 0) return 78;
                done += static_cast<std::size_t>(written);
            }
            ::close(log);
            if (!started || !change) return 78;
            return WIFEXITED(*change) ? WEXITSTATUS(*change) : 100 + WTERMSIG(*change);
        },
        seconds);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77) return std::nullopt;
    WatchedRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, {}};
    std::ifstream log(logPath);
    for (std::string line; std::getline(log, line);) run.lines.push_back(line);
    return run;
}
