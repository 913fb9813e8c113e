#pragma once

#include <sys/stat.h>
#include <sys/types.h>

namespace console::internal {

// The kernel's rules for a plain open for writing (what a shell's `>`
// does), for the steps that the result file's writer takes itself instead:
// following a name's links one by one, opening the file it names, and
// putting a new file in its place.

// The kernel's guard of sticky folders, its settings fs.protected_symlinks,
// fs.protected_regular and fs.protected_fifos.
struct LinkProtection {
    // 1: a link in a sticky world-writable folder is followed only by its
    // owner, or where it has the folder's owner. 0: every link is followed.
    int symlinks = 1;
    // 1: an existing regular file in a sticky world-writable folder is
    // opened to be created (O_CREAT) only by its owner, or where it has the
    // folder's owner; 2: in a sticky group-writable folder too. 0: never
    // refused.
    int regular = 2;
    // The same for a FIFO.
    int fifos = 2;
};

// The running kernel's settings, read from /proc/sys/fs; a setting that
// cannot be read is taken at its strictest.
LinkProtection runningLinkProtection();

// Whether the kernel lets `follower` (its file system user) follow the link
// of status `link`, found in the folder of status `folder`, as the last
// part of a path.
bool mayFollowLink(const LinkProtection& settings, const struct stat& folder, const struct stat& link, uid_t follower);

// Whether the kernel lets `opener` open the existing file of status `file`
// (a regular file, a FIFO, a device), in the folder of status `folder`,
// with O_CREAT as a plain write does (the kernel's may_create_in_sticky).
bool mayCreateOver(const LinkProtection& settings, const struct stat& folder, const struct stat& file, uid_t opener);

// Opens the regular file `name` in `folder` for writing as a plain write
// does. The first try does not block, so that a FIFO put there meanwhile
// cannot hold the run; where a lease holds the file (EWOULDBLOCK), the open
// is tried again, blocking until the holder gives the file up, as a plain
// open waits.
int openRegularForWriting(int folder, const char* name);

// Gives the file open at `to` the inode flags (those that chattr sets:
// no dump, no atime updates, synchronous writes, ...), the extended flags
// of FS_IOC_FSGETXATTR (XFS's no-defrag, filestream, extent-size hint and
// the others), the extent sizes and the project id of the file open at
// `from`, as a plain write keeps them. False where the file system kept any
// of them from `to`; flags that tell how the file system stores a file
// (extents, inline data, an attribute fork) are its own and not compared.
bool carryInodeFlags(int from, int to);

// The inode flags to give a new file whose flags are `made` so that it has
// the replaced file's `wanted`: the new file's own layout flags, and the
// replaced file's others (those the new file took from its folder go).
unsigned carriedFlags(unsigned made, unsigned wanted);

}  // namespace console::internal
