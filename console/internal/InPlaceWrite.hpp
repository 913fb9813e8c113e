#pragma once

#include <sys/types.h>

#include <string_view>

namespace console::internal {

// Overwrites the regular file open for writing at `fd` with `content`, so
// that a failure or a signal leaves either the previous content or the new
// one:
// - the space for the new content is reserved first, so a full disk fails
//   before any byte changes (the file is left as it was);
// - the ending signals are held from the first byte written to the final
//   truncate and sync, and delivered after them.
// Only a failure of the device itself inside that window can leave a mix of
// both, and it is returned as a failure like any other. False on failure,
// with the reason in errno.
//
// `inWindow`, when given, is called once the signals are held, before the
// first byte is written: a seam for tests.
bool writeInPlace(int fd, std::string_view content, void (*inWindow)() = nullptr);

// What writeInPlace does where the file system cannot reserve space without
// growing the file: grows the file from `oldSize` to `size` with zeros
// after its content, and shrinks it back to `oldSize` when that fails.
bool reserveByGrowing(int fd, off_t size, off_t oldSize);

}  // namespace console::internal
