#pragma once

#include <dirent.h>
#include <unistd.h>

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
    ~SharedStateFixture() override {
        removeSemaphoresOf(::getpid());
        qxrelocations_testing_reset();
        qxsysq::testing::rebuildRelocationTable();
    }
    static void pointSharedStateAt(const std::string& directory) {
        qxrelocations::testing::relocate("sharedstatedir", directory);
        qxsysq::testing::rebuildRelocationTable();
    }
    std::string driverFile(const std::string& relative) const { return root / ("qx-fgen/" + relative); }

    // The auto-close semaphores stay in the system after use; those registered by a process of a test
    // are removed at its end (their names end in _<handle>_<pid>_<start>).
    static void removeSemaphoresOf(pid_t process) {
        DIR* directory = ::opendir("/dev/shm");
        if (!directory)
            return;
        const std::string marker = "_" + std::to_string(process) + "_";
        while (const dirent* entry = ::readdir(directory)) {
            const std::string name = entry->d_name;
            const std::size_t last = name.rfind('_');
            if (name.rfind("sem.qxVelmarQXFgenPluginSessionInformation", 0) == 0 &&
                last != std::string::npos && name.rfind(marker, last) == name.rfind('_', last - 1))
                ::unlink(("/dev/shm/" + name).c_str());
        }
        ::closedir(directory);
    }
};

}  // namespace qxslidtest
