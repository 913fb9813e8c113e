/*
 * Runs splitPath over a table of paths and compares folder and name together as one pair.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "PathSplit.hpp"

using console::internal::splitPath;

TEST(PathSplit, SplitsAtTheLastSlash) {
    struct Case {
        const char* path;
        const char* folder;
        const char* name;
    };
    // An empty half becomes ".", so "sub/" gives "sub" and "."; a leading slash stays as the
    // folder "/".
    for (const auto& [path, folder, name] :
         {Case{"results.txt", ".", "results.txt"}, Case{"/results.txt", "/", "results.txt"},
          Case{"sub/results.txt", "sub", "results.txt"}, Case{"/a/b/c.txt", "/a/b", "c.txt"}, Case{"sub/", "sub", "."},
          Case{"/", "/", "."}, Case{"../up", "..", "up"}}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(splitPath(path), std::make_pair(std::string(folder), std::string(name)));
    }
}
