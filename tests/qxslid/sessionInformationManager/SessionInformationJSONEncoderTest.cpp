// The open-sessions document.
#include "qxslid/sessionInformationManager/SessionInformationJSONEncoder.h"

#include <cstring>

#include <gtest/gtest.h>

namespace qxslidtest {
namespace {

using namespace qxslid;

// autoClose also picks the coexistence value, so one argument drives both behavior texts of an
// entry: 9 gives 7, 2 gives 1 and other values give 0.
std::vector<std::uint8_t> record(std::uint64_t channels, std::uint32_t linked, std::int32_t autoClose,
                                 const char* name, const char* group = nullptr) {
    SessionDescription description;
    // The ID is 2^32 + 4321 while the expected text says 4321, so the encoder must write just the
    // low 32 bits.
    description.identity.ownerProcess = {0x100000000ll + 4321, 9};
    description.linkedSession = linked;
    description.autoCloseBehavior = autoClose;
    description.coexistenceBehavior = autoClose == 9 ? 7 : autoClose == 2 ? 1 : 0;
    description.channels = channels;
    description.deviceChannelCount = 2;
    description.priority = -3;
    // The -1 is expected back as 4294967295, since tokens are written as unsigned 32-bit numbers.
    description.tokens = {1, -1, 0, 42};
    return buildSessionRecord(description, name, group);
}

TEST(SessionInformationJSONEncoderTest, RendersSessionsAndListsALinkedGroupOnce) {
    // Mask 3 has bits 0 and 1 set and is listed as channels 0 and 1; the third mask has bits 0 and
    // 63. The second and fourth records share linked session 7, so the earlier one stands for
    // both, under its group name and without channels.
    const std::vector<std::vector<std::uint8_t>> records = {
        record(3, kNoLinkedSession, 0, "PXI1Slot2"),
        record(5, 7, 2, "a", "Group \"A\""),
        record(0x8000000000000001ull, kNoLinkedSession, 9, "Dev1"),
        record(1, 7, 1, "b", "other"),
    };
    std::vector<SessionInfoView> views;
    for (const auto& bytes : records)
        views.emplace_back(bytes.data());
    SessionInformationJSONEncoder encoder;
    qxerr::Status status;
    std::uint64_t needed = 0;
    // With no buffer and size 0 the call measures the text and is no error.
    encoder.encode(views.data(), views.data() + views.size(), nullptr, 0, needed, status);
    ASSERT_EQ(status.code, 0);
    const std::string expected =
        R"({"formatVersion":2,"oldestCompatibleFormatVersion":2,"sessions":[)"
        R"({"resourceName":"PXI1Slot2","channels":["0","1"],"usesAllChannels":true,)"
        R"("coexistenceBehavior":"respectAutoCloseBehavior","autoCloseBehavior":"never",)"
        R"("tokens":[1,4294967295,0,42],"priority":-3,"processID":4321},)"
        R"({"resourceName":"Group \"A\"","coexistenceBehavior":"allowSessionOverlapSameProcess",)"
        R"("autoCloseBehavior":"fromAnyProcess","tokens":[1,4294967295,0,42],"priority":-3,"processID":4321},)"
        R"({"resourceName":"Dev1","channels":["0","63"],"usesAllChannels":true,"coexistenceBehavior":"",)"
        R"("autoCloseBehavior":"","tokens":[1,4294967295,0,42],"priority":-3,"processID":4321}]})";
    EXPECT_EQ(needed, expected.size());

    // needed leaves out the terminating zero, hence the extra byte. The x filling makes the
    // comparison below fail if no terminator is written.
    std::vector<char> buffer(needed + 1, 'x');
    encoder.encode(views.data(), views.data() + views.size(), buffer.data(), buffer.size(), needed, status);
    EXPECT_EQ(status.code, 0);
    EXPECT_EQ(std::string(buffer.data()), expected);

    // One byte short: the text would fit but its terminator would not. The call must fail, still
    // report the full size and leave the buffer untouched.
    std::vector<char> small(needed, 'x');
    encoder.encode(views.data(), views.data() + views.size(), small.data(), small.size(), needed, status);
    EXPECT_EQ(status.code, static_cast<std::int32_t>(0xBFFA0010))
        << "a buffer too small is the caller's size";
    EXPECT_NE(
        std::string(status.detailText()).find(R"("usage":"kUsageTypeParameterName","value":"bufferSize")"),
        std::string::npos);
    EXPECT_EQ(needed, expected.size());
    EXPECT_EQ(std::string(small.begin(), small.end()), std::string(needed, 'x'));
}

TEST(SessionInformationJSONEncoderTest, ManySessionsGrowTheText) {
    // The copies are identical but unlinked, so none is folded into another, and the text must
    // pass 40 * 150 = 6000 characters.
    std::vector<std::vector<std::uint8_t>> records(40, record(1, kNoLinkedSession, 1, "PXI1Slot2"));
    std::vector<SessionInfoView> views;
    for (const auto& bytes : records)
        views.emplace_back(bytes.data());
    qxerr::Status status;
    std::uint64_t needed = 0;
    SessionInformationJSONEncoder().encode(views.data(), views.data() + views.size(), nullptr, 0, needed,
                                           status);
    EXPECT_EQ(status.code, 0);
    EXPECT_GT(needed, 40u * 150);
}

}  // namespace
}  // namespace qxslidtest
