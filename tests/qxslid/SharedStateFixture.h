/*
 * Gives each test a temporary shared-state directory by relocating it on construction and undoing
 * that on destruction.
 */
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "foundation/qxsysq/testing/InstallDirectoriesTesting.h"
#include "platform/qxrelocations/testing/RelocationsTesting.h"
#include "tests/foundation/qxxlator/TempDirectory.h"

namespace qxslidtest {

// The shared-state directory moved into a folder of the test's own.
struct SharedStateFixture : ::testing::Test {
    qxrelocations::testing::ScopedRelocations relocations;
    qxxlator::test::TempDirectory root;

    SharedStateFixture() { pointSharedStateAt(root.path().string()); }
    // This body runs before the members are destroyed, so the table is rebuilt while the temporary
    // folder still exists.
    ~SharedStateFixture() override {
        qxrelocations_testing_reset();
        qxsysq::testing::rebuildRelocationTable();
    }
    static void pointSharedStateAt(const std::string& directory) {
        qxrelocations::testing::relocate("sharedstatedir", directory);
        // Has to follow the relocation, so that the table is built from the new directory.
        qxsysq::testing::rebuildRelocationTable();
    }
    std::string driverFile(const std::string& relative) const { return root / ("qx-fgen/" + relative); }
};

}  // namespace qxslidtest
