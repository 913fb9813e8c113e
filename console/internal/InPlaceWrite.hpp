#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

namespace console::internal {
// The moments of writeInPlace at which a test's seam is called.
enum class InPlaceMoment {
    Growing,         // the first zeros written where the space is reserved by growing the file
    FirstByte,       // the space reserved, before the first byte of the new content
    BeforeTruncate,  // every byte written, before the file is cut to its length
};
using InPlaceSeam = void (*)(InPlaceMoment);

// How long writeInPlace waits for a lock that another holds on the file.
// Another run of these programs holds its lock only while it writes the
// file and syncs it, well under a second for a result: the wait is bounded
// by what such a write takes, many times over, so that a holder that hangs
// cannot hang the run.
struct LockWait {
    std::chrono::milliseconds notice{1000};  // waited this long, `waiting` is called once
    std::chrono::milliseconds limit{30000};  // waited this long, the write is given up
    // What holds the lock: "another process holds a write lock", or "process
    // N holds a read lock" where the kernel tells the process.
    std::function<void(const std::string& holder)> waiting;
    std::function<void()> gaveUp;  // called where the limit is reached
};

// Overwrites the regular file open for writing at `fd` with `content`, so
// that a failure or a signal leaves either the previous content or the new
// one:
// - a new content past the file size limit fails with EFBIG before any
//   byte changes, as a plain write would fail at the limit;
// - an exclusive lock on the whole file (an open file description lock) is
//   held from the first change to the sync, so that two writers of one file
//   follow one another and the last to finish leaves its whole content; a
//   lock another holds is waited for as `wait` says, and where it is held
//   past the limit the write fails with EWOULDBLOCK, nothing changed;
// - the space for the new content is reserved first, so a full disk fails
//   before any byte changes (the file is left as it was);
// - the ending signals are held from the reservation to the final truncate
//   and sync, and delivered after them.
// Only a failure of the device itself inside that window can leave a mix of
// both, and it is returned as a failure like any other. False on failure,
// with the reason in errno.
//
// `seam`, when given, is called at each InPlaceMoment, the lock and the
// signals held: for tests.
bool writeInPlace(int fd, std::string_view content, InPlaceSeam seam = nullptr, const LockWait& wait = {});

// What writeInPlace does where the file system cannot reserve space without
// growing the file: grows the file from `oldSize` to `size` with zeros
// after its content, and shrinks it back to `oldSize` when that fails.
bool reserveByGrowing(int fd, off_t size, off_t oldSize, InPlaceSeam seam = nullptr);

}  // namespace console::internal
