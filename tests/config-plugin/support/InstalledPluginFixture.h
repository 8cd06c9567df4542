// The configuration plug-in loaded by its file name, as the service loads it from an install: its
// shared-state folder moved to one of the test's own, and a translator manager that knows none of its
// translators.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/qxrelocations/testing/RelocationsTesting.h"
#include "platform/qxsysapi/testing/ExpertHarness.h"
#include "platform/qxxlator/testing/XlatorManagerTesting.h"

namespace qxtest {

class InstalledPluginFixture : public ::testing::Test {
protected:
    // The plug-in reads the relocated folders once, at its first use: before the suite's first load.
    static void SetUpTestSuite() {
        stateFolder() = std::filesystem::temp_directory_path() / ("qx6634-sae-" + std::to_string(::getpid()));
        std::filesystem::create_directories(store().parent_path());
        qxrelocations::testing::relocate("sharedstatedir", stateFolder().string());
    }
    static void TearDownTestSuite() {
        qxrelocations_testing_reset();
        std::filesystem::remove_all(stateFolder());
    }
    static std::filesystem::path& stateFolder() {
        static std::filesystem::path folder;
        return folder;
    }
    static std::filesystem::path store() { return stateFolder() / "qx-6634" / "qxfgen6634.config"; }

    InstalledPluginFixture() { qxxlatormgr::testing::reset(); }
    ~InstalledPluginFixture() override { qxxlatormgr::testing::reset(); }

    qxsysapi::testing::LoadedExpertLibrary library{QX6634_SAE_LIBRARY_FILE};
};

}  // namespace qxtest
