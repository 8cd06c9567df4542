// The plug-in loaded into a link-map namespace of its own (dlmopen), by a program of its own.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "tests/foundation/qxxlator/TempDirectory.h"
#include "tests/support/ChildProgram.h"

namespace {

// Its static initializers and its first open run there: the open succeeds, or is refused naming why, and the
// process lives on.
TEST(PluginInANamespace, OpensASessionOrRefusesItNamingWhyAndTheProcessLivesOn) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer's run-time loaded again into a namespace of its own ends the program itself";
#endif
    const qxxlator::test::TempDirectory state;
    const qxtest::ChildOutcome outcome = qxtest::runChildProgram(
        {QX_OPEN_IN_STATE_FOLDER, QX_PLUGIN_LIBRARY, state.path(), "namespace"}, std::chrono::minutes(2));
    ASSERT_TRUE(outcome.exited) << "the program did not end";
    ASSERT_FALSE(WIFSIGNALED(outcome.status)) << "ended by signal " << WTERMSIG(outcome.status) << "\n"
                                              << outcome.errors;
    ASSERT_TRUE(WIFEXITED(outcome.status));
    if (WEXITSTATUS(outcome.status) == 0) {
        EXPECT_EQ(outcome.errors, "");
        return;
    }
    ASSERT_EQ(WEXITSTATUS(outcome.status), 1) << "the plug-in was not loaded or lacks its exports";
    const std::size_t lineEnd = outcome.errors.find('\n');
    ASSERT_NE(lineEnd, std::string::npos) << outcome.errors;
    EXPECT_LT(std::stol(outcome.errors.substr(0, lineEnd)), 0) << outcome.errors;
    EXPECT_NE(outcome.errors.substr(lineEnd + 1), "") << "the refusal names nothing";
}

}  // namespace
