#include "foundation/files/OwnDescription.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <atomic>

#include <gtest/gtest.h>

#include "tests/support/ForkedChild.h"

namespace qxfiles {
namespace {

int openNull() {
    return ::open("/dev/null", O_RDONLY | O_CLOEXEC);
}

bool closedInThisProcess(int descriptor) {
    return ::fcntl(descriptor, F_GETFD) == -1 && errno == EBADF;
}

std::atomic<int> forgotten{0};

// A child made by fork holds none of its parent's descriptions, wherever they moved, and runs what was
// registered to forget; the parent keeps its own, and its count of forks.
TEST(OwnDescriptionTest, AForkedChildHoldsNoneOfItsParentsDescriptions) {
    static const bool registered = (forgetInForkedChild([] { forgotten = 1; }), true);
    ASSERT_TRUE(registered);
    std::array<OwnDescription, 3> kept;
    for (OwnDescription& description : kept)
        ASSERT_GE(description.open(openNull), 0);
    OwnDescription moved;
    moved = std::move(kept[1]);
    OwnDescription closedBeforeTheFork;
    closedBeforeTheFork.open(openNull);
    closedBeforeTheFork.close();
    const std::array<int, 3> inherited{kept[0].get(), moved.get(), kept[2].get()};
    const unsigned parentGeneration = forkGeneration();
    EXPECT_TRUE(qxtest::answerInForkedChild([&] {
        bool none = kept[0].get() < 0 && moved.get() < 0 && kept[2].get() < 0;
        for (const int descriptor : inherited)
            none = none && closedInThisProcess(descriptor);
        return none && forgotten == 1 && forkGeneration() == parentGeneration + 1;
    })) << "a description of the parent's open in the child, a forgetter not run, or the fork not counted";
    EXPECT_EQ(forgotten, 0);
    EXPECT_EQ(forkGeneration(), parentGeneration);
    for (const int descriptor : inherited)
        EXPECT_FALSE(closedInThisProcess(descriptor));
    EXPECT_EQ(moved.get(), inherited[1]);
    EXPECT_EQ(kept[1].get(), -1);
}

// A child's own descriptions are its own: it keeps them across its own work and closes them as a parent does.
TEST(OwnDescriptionTest, AChildOpensAndClosesItsOwn) {
    EXPECT_TRUE(qxtest::answerInForkedChild([] {
        OwnDescription own;
        const int descriptor = own.open(openNull);
        const bool open = descriptor >= 0 && !closedInThisProcess(descriptor);
        own.close();
        return open && own.get() == -1 && closedInThisProcess(descriptor);
    }));
}

}  // namespace
}  // namespace qxfiles
