// The user-defined calibration text kept in the board's user-data area.
#include "api/CalibrationUserInfo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

namespace userInfo = qxVelmarQXFgenPlugin::calibrationUserInfo;

// A user-data area of a fixed size that keeps what was written.
struct UserDataArea {
    std::string bytes;
    // Starts as an address that is not null, so that a null seen later proves a write was made
    // with a null address.
    const void* lastAddress = &bytes;

    void writeUserData(const void* data, std::uint32_t size) {
        lastAddress = data;
        bytes.assign(static_cast<const char*>(data), size);
    }
    std::uint32_t getUserDataSize() const { return static_cast<std::uint32_t>(bytes.size()); }
    // Copies no more than is held and adds no NUL, so ending the text is left to the code under
    // test.
    std::uint32_t readUserData(void* buffer, std::uint32_t size) const {
        bytes.copy(static_cast<char*>(buffer), size);
        return size;
    }
};

// "abcde" loses its fifth character and is reported; "abcd" fills the four exactly and is no cut.
TEST(CalibrationUserInfo, StoresAtMostFourCharactersAndReportsACut) {
    for (const auto& [info, stored, result] :
         {std::tuple{"abcde", "abcd", userInfo::kTruncated}, std::tuple{"abcd", "abcd", VI_SUCCESS}}) {
        UserDataArea area;
        EXPECT_EQ(userInfo::store(area, info), result) << info;
        EXPECT_EQ(area.bytes, stored) << info;
    }
    EXPECT_EQ(userInfo::kTruncated, static_cast<ViStatus>(0x3FFA9003));
}

TEST(CalibrationUserInfo, AnEmptyTextWritesNoBytes) {
    // Begins with old content, so that an empty area afterwards shows that a write of size 0 was
    // really made.
    UserDataArea area{"old"};
    EXPECT_EQ(userInfo::store(area, ""), VI_SUCCESS);
    EXPECT_EQ(area.bytes, "");
    EXPECT_EQ(area.lastAddress, nullptr);
}

TEST(CalibrationUserInfo, LoadsTheTextUpToItsFirstZeroByte) {
    // The explicit length of 4 keeps the two zero bytes in the string.
    for (const auto& [bytes, text] : {std::pair{std::string(), ""}, std::pair{std::string("ab\0\0", 4), "ab"},
                                      std::pair{std::string("wxyz"), "wxyz"}}) {
        UserDataArea area{bytes};
        char info[8];
        // With no NUL in the buffer beforehand, "wxyz" compares equal only if load() writes a
        // fifth character, the NUL.
        std::memset(info, '#', sizeof info);
        userInfo::load(area, info);
        EXPECT_STREQ(info, text);
    }
}

}  // namespace
