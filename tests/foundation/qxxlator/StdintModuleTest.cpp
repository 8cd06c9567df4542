/*
 * Checks the 64-bit integer types offered to Lua as stdint.u64 and stdint.i64. Each case is a Lua
 * chunk with the text it should return or the error it should raise, and runCases runs a whole
 * list in one Lua state, so a case also shows that earlier errors left the state usable.
 */
#include "foundation/qxxlator/lua/StdintModule.h"

#include <gtest/gtest.h>

#include "tests/foundation/qxxlator/LuaTestState.h"

namespace qxxlator::lua {
namespace {

struct Case {
    const char* chunk;
    const char* expected;  // a result, or "error: " and the message of the Lua error
};

// A result must match exactly, but an error need only contain the expected message, because Lua
// may put the chunk name and line in front of it. Both sides must start with the prefix, so a
// returned text that merely contains the message does not pass.
bool matches(const std::string& result, const std::string& expected) {
    const std::string error = "error: ";
    if (expected.rfind(error, 0) != 0)
        return result == expected;
    return result.rfind(error, 0) == 0 && result.find(expected.substr(error.size())) != std::string::npos;
}

void runCases(std::initializer_list<Case> cases) {
    test::LuaTestState lua(openStdint);
    for (const Case& c : cases) {
        const std::string result = lua.run(c.chunk);
        EXPECT_TRUE(matches(result, c.expected)) << c.chunk << " gave " << result;
    }
}

TEST(Stdint, ConstructsFromNumbersAndTexts) {
    // Numbers arrive as doubles: -1.9 is cut toward zero, -1 wraps to the largest u64, and 2^63
    // still fits while 2^64 is the first power that does not. Texts carry the values that a double
    // cannot hold exactly. With two arguments the result is 0, as with none.
    runCases({
        {"return stdint.u64('18446744073709551615')", "18446744073709551615"},
        {"return stdint.u64('18446744073709551615'):hexstring()", "ffffffffffffffff"},
        {"return stdint.u64(2^63)", "9223372036854775808"},
        {"return stdint.u64(-1)", "18446744073709551615"},
        {"return stdint.i64(-1.9)", "-1"},
        {"return stdint.i64('-9223372036854775808')", "-9223372036854775808"},
        {"return stdint.i64(-1):hexstring()", "ffffffffffffffff"},
        {"return stdint.u64()", "0"},
        {"return stdint.u64(1, 2)", "0"},
        {"return stdint.u64('abc')", "error: Unable to parse a number out of \"abc\""},
        {"return stdint.i64({})", "error: i64 constructor arg must be a number or a string"},
        {"return stdint.u64(2^64)", "error: number out of range for u64"},
        {"return stdint.i64(0/0)", "error: number out of range for i64"},
    });
}

TEST(Stdint, ArithmeticWrapsAndComparesByType) {
    // Results wrap modulo 2^64, so 3 - 5 gives 2^64 - 2. Signed division cuts toward zero and the
    // remainder takes the sign of the dividend: -7 % 3 is -1 here, where plain Lua numbers give 2.
    // A plain number may join either type, but u64 and i64 do not mix.
    runCases({
        {"return stdint.u64(7) + 3", "10"},
        {"return 3 - stdint.u64(5)", "18446744073709551614"},
        {"return stdint.i64('9223372036854775807') + 1", "-9223372036854775808"},
        {"return stdint.i64(6) * stdint.i64(-7)", "-42"},
        {"return stdint.i64(-7) / 2", "-3"},
        {"return stdint.i64(-7) % 3", "-1"},
        {"return stdint.u64(-7) / 2", "9223372036854775804"},
        {"return -stdint.i64('-9223372036854775808')", "-9223372036854775808"},
        {"return -stdint.u64(1)", "18446744073709551615"},
        {"return stdint.i64(-1) < stdint.i64(0)", "true"},
        {"return stdint.u64(-1) < stdint.u64(0)", "false"},
        {"return stdint.u64(5) == stdint.u64('5')", "true"},
        {"return stdint.u64(5) + stdint.i64(5)", "error: Can't get a u64 from argument"},
        {"return stdint.u64(5) + 'x'", "error: Can't get a u64 from argument"},
    });
}

TEST(Stdint, DivisionWithoutAResultRaisesALuaError) {
    // These divisions are undefined in C++, so they have to be caught before they run. The
    // smallest i64 divided by -1 would be 2^63, one more than the type holds, and the remainder is
    // refused along with it.
    runCases({
        {"return stdint.u64(1) / 0", "error: u64 division by zero"},
        {"return stdint.u64(1) % stdint.u64(0)", "error: u64 division by zero"},
        {"return stdint.i64(1) / 0", "error: i64 division by zero"},
        {"return stdint.i64(1) % 0", "error: i64 division by zero"},
        {"return stdint.i64('-9223372036854775808') / -1", "error: i64 division overflow"},
        {"return stdint.i64('-9223372036854775808') % -1", "error: i64 division overflow"},
    });
}

}  // namespace
}  // namespace qxxlator::lua
