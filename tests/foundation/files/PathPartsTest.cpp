/*
 * Checks how a path splits at its last slash: without one the folder is ".", directly under the
 * root it is "/", and a trailing slash leaves the name empty.
 */
#include "foundation/files/PathParts.h"

#include <gtest/gtest.h>

namespace qxfiles {
namespace {

TEST(PathParts, EachPathSplitsIntoItsFolderAndName) {
    struct Case {
        const char* path;
        const char* folder;
        const char* name;
    };
    for (const Case& c : {Case{"/var/lib/qx/store", "/var/lib/qx", "store"}, Case{"store", ".", "store"},
                          Case{"/store", "/", "store"}, Case{"state/store.lock", "state", "store.lock"},
                          Case{"state/", "state", ""}}) {
        EXPECT_EQ(folderOf(c.path), c.folder) << c.path;
        EXPECT_EQ(baseNameOf(c.path), c.name) << c.path;
    }
}

}  // namespace
}  // namespace qxfiles
