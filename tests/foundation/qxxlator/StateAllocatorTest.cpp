/*
 * Tests the allocator through the function Lua itself calls, where a null block asks for memory
 * and a new size of 0 frees it and answers null. The first two tests drive single blocks by hand,
 * and the last one lets a real Lua state do the allocating.
 */
#include "foundation/qxxlator/lua/StateAllocator.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <cstring>
#include <string>

namespace qxxlator::lua {
namespace {

void* reallocate(StateAllocator& allocator, void* block, std::size_t oldSize, std::size_t newSize) {
    return StateAllocator::allocate(&allocator, block, oldSize, newSize);
}

// Each step moves one block between sizes (small, small of another class, large, shrunk, freed); the
// bytes the block keeps must survive every move.
TEST(StateAllocator, KeepsABlocksBytesAcrossEveryResize) {
    StateAllocator allocator;
    const std::size_t sizes[] = {24, 30, 20, 100, 700, 5000, 600, 400, 8, 2000, 16};
    std::string expected;
    void* block = nullptr;
    std::size_t size = 0;
    for (std::size_t newSize : sizes) {
        block = reallocate(allocator, block, size, newSize);
        ASSERT_NE(block, nullptr) << newSize;
        // Growing fills just the new tail and shrinking cuts the end, so older bytes stay from
        // step to step: going from 24 to 30 keeps 24 times 'y' and adds six times 'e'.
        expected.resize(newSize, static_cast<char>('a' + newSize % 26));
        // Bytes past the smaller size are not compared, as a grown block's tail has no defined
        // content yet.
        EXPECT_EQ(std::memcmp(block, expected.data(), std::min(size, newSize)), 0)
            << size << " to " << newSize;
        std::memcpy(block, expected.data(), newSize);
        size = newSize;
    }
    EXPECT_EQ(reallocate(allocator, block, size, 0), nullptr);
}

TEST(StateAllocator, AFreedSmallBlockServesTheNextOfItsClass) {
    StateAllocator allocator;
    void* first = reallocate(allocator, nullptr, 0, 40);
    void* other = reallocate(allocator, nullptr, 0, 200);
    reallocate(allocator, first, 40, 0);
    // The sizes 40 and 48 share a class, so the freed block comes back; once it is taken, the next
    // request must get another.
    EXPECT_EQ(reallocate(allocator, nullptr, 0, 48), first);
    EXPECT_NE(reallocate(allocator, nullptr, 0, 40), first);
    reallocate(allocator, other, 200, 0);
}

TEST(StateAllocator, CarriesALuaStateThroughMuchGarbage) {
    StateAllocator allocator;
    lua_State* state = lua_newstate(StateAllocator::allocate, &allocator);
    ASSERT_NE(state, nullptr);
    luaL_openlibs(state);
    const char* chunk = R"(
        local kept = {}
        for i = 1, 20000 do
            local text = string.rep("x", i % 700) .. i
            if i % 100 == 0 then kept[#kept + 1] = text end
        end
        collectgarbage()
        return #kept .. " " .. kept[200]:sub(-5) .. " " .. #kept[7]
    )";
    ASSERT_EQ(luaL_dostring(state, chunk), 0) << lua_tostring(state, -1);
    // Every hundredth of 20000 texts is kept, which makes 200. The last ends in its own number,
    // 20000, and the seventh belongs to i = 700, where 700 % 700 gives no "x" and leaves the three
    // characters "700".
    EXPECT_STREQ(lua_tostring(state, -1), "200 20000 3");
    lua_close(state);
}

}  // namespace
}  // namespace qxxlator::lua
