/*
 * Drives writeAll with a fake write call that answers from a script, to see how it deals with
 * partial writes, interruption and failure. Each case resets the shared static state, sends the
 * six bytes "abcdef" and compares the result, the bytes that arrived and the number of calls.
 */
#include "foundation/files/WriteAll.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

namespace qxfiles {
namespace {

// One answer of a scripted write: the bytes it takes, or -1 with the errno.
struct Answer {
    ssize_t taken;
    int error = 0;
};

// The write call the test scripts; after the script runs out it takes nothing.
struct ScriptedWrite {
    // Static, since write is handed over as a plain function with no object to carry state; a new
    // case must reset all three members.
    static inline std::vector<Answer> script;
    static inline std::size_t calls = 0;
    static inline std::string received;

    static ssize_t write(int, const void* data, std::size_t size) {
        const Answer answer = calls < script.size() ? script[calls] : Answer{0};
        ++calls;
        if (answer.taken < 0) {
            errno = answer.error;
            return -1;
        }
        // Takes no more than was offered, so the answers 2, 1, 3 receive "ab", "c" and "def".
        const std::size_t taken = std::min(size, static_cast<std::size_t>(answer.taken));
        received.append(static_cast<const char*>(data), taken);
        return static_cast<ssize_t>(taken);
    }
};

TEST(WriteAll, GoesOnUntilAllIsTakenAndStopsAtAFailure) {
    struct Case {
        const char* what;
        std::vector<Answer> script;
        int result;
        const char* received;
    };
    const Case cases[] = {
        {"all at once", {{6}}, 0, "abcdef"},
        {"in parts", {{2}, {1}, {3}}, 0, "abcdef"},
        {"interrupted by a signal", {{-1, EINTR}, {6}}, 0, "abcdef"},
        {"a full disk", {{4}, {-1, ENOSPC}}, ENOSPC, "abcd"},
        {"a write that takes nothing", {{3}, {0}, {3}}, EIO, "abc"},
    };
    for (const Case& c : cases) {
        ScriptedWrite::script = c.script;
        ScriptedWrite::calls = 0;
        ScriptedWrite::received.clear();
        EXPECT_EQ(writeAll(7, "abcdef", ScriptedWrite::write), c.result) << c.what;
        EXPECT_EQ(ScriptedWrite::received, c.received) << c.what;
        // Not equality: after an answer of 0 writeAll must stop, which leaves the third answer of
        // the last case unused.
        EXPECT_LE(ScriptedWrite::calls, c.script.size()) << c.what;
    }
}

}  // namespace
}  // namespace qxfiles
