// The packed table of session records in shared memory.
#include "qxslid/sessionInformationManager/SessionInformationTable.h"

#include <unistd.h>

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "qxslid/sharedMemory/GrowableSharedMemory.h"
#include "tests/qxslid/SharedStateFixture.h"
#include "tests/support/StatusCodes.h"

namespace qxslidtest {
namespace {

using namespace qxslid;

std::vector<std::uint8_t> record(std::uint32_t handle, const char* name, const char* group = nullptr) {
    SessionDescription description;
    description.identity.sessionHandle = handle;
    description.identity.ownerProcess = {100, 7};
    return buildSessionRecord(description, name, group);
}

// Members are built in the order declared, so the guard locks a finished table and is destroyed
// before it. The tests therefore run with the table locked from their first line.
struct SessionInformationTableTest : SharedStateFixture {
    qxerr::Status status;
    SessionInformationTable table{
        std::make_unique<GrowableSharedMemory>("table", SessionInformationTable::kRegionContents, status),
        status};
    LockGuard guard{table, status};

    // The four bytes in front of the first record hold the number of record bytes in use, without
    // the word itself.
    std::uint32_t sizeWord() {
        std::uint32_t word;
        std::memcpy(&word, table.begin() - 4, sizeof word);
        return word;
    }
    // Steps from record to record by their stored lengths. recordAt gives nothing both at the end
    // of the table and at a damaged record; the status tells the two apart.
    std::vector<std::uint32_t> handles() {
        std::vector<std::uint32_t> result;
        std::uint8_t* p = table.begin();
        while (auto view = table.recordAt(p, status)) {
            result.push_back(view->sessionHandle());
            p += view->length();
        }
        return result;
    }
};

TEST_F(SessionInformationTableTest, RecordsArePackedInAppendOrder) {
    ASSERT_EQ(status.code, 0) << status.detailText();
    EXPECT_EQ(table.begin(), table.end());
    EXPECT_TRUE(handles().empty());
    const auto first = record(1, "PXI1Slot2");
    // The fixed part is 0x88 bytes, then come nine characters, their terminator and one byte for
    // the absent group name: 136 + 11 = 147.
    EXPECT_EQ(first.size(), 0x88u + 9 + 2);
    table.append(first, status);
    table.append(record(2, "Dev1", "group"), status);
    // "Dev1" and "group" take 5 and 6 bytes with their terminators, so the second record is also
    // 147 bytes long and the size word reads 294.
    EXPECT_EQ(sizeWord(), first.size() + 0x88 + 5 + 6);
    const SessionInfoView second(table.begin() + first.size());
    EXPECT_EQ(second.sessionHandle(), 2u);
    EXPECT_STREQ(second.resourceName(), "Dev1");
    EXPECT_STREQ(second.groupResourceName(), "group");
    std::uint32_t groupOffset;
    std::memcpy(&groupOffset, table.begin() + sessionRecord::kGroupResourceNameOffset, sizeof groupOffset);
    // The offset counts from the start of the name area, not of the record: "PXI1Slot2" and its
    // terminator fill bytes 0 to 9, so the group name begins at 10.
    EXPECT_EQ(groupOffset, 10u);
    EXPECT_EQ(std::memcmp(table.begin() + first.size(), record(2, "Dev1", "group").data(), second.length()),
              0);

    // Another user takes the table over as it stands.
    guard.release();
    // The fixture's lock has to be released before this point, because the second table object
    // takes the same lock.
    qxerr::Status otherStatus;
    SessionInformationTable other(std::make_unique<GrowableSharedMemory>(
                                      "table", SessionInformationTable::kRegionContents, otherStatus),
                                  otherStatus);
    LockGuard otherGuard(other, otherStatus);
    EXPECT_EQ(other.end() - other.begin(), static_cast<std::ptrdiff_t>(first.size() + second.length()));
}

TEST_F(SessionInformationTableTest, ErasingMovesTheFollowingRecordsDown) {
    // "odd" makes a record one byte shorter than "even" does, so the records behind an erased one
    // have to be moved by real lengths, not by a fixed stride.
    for (std::uint32_t handle : {1u, 2u, 3u})
        table.append(record(handle, handle == 2 ? "odd" : "even"), status);
    // The following record slides into the gap, so the returned position equals the erased one. A
    // loop that erases must not advance as well.
    std::uint8_t* next = table.erase(table.begin(), status);
    EXPECT_EQ(next, table.begin());
    EXPECT_EQ(handles(), (std::vector<std::uint32_t>{2, 3}));
    table.erase(table.begin(), status);
    next = table.erase(table.begin(), status);
    EXPECT_EQ(next, table.end());
    EXPECT_EQ(sizeWord(), 0u);
    EXPECT_EQ(status.code, 0);
}

TEST_F(SessionInformationTableTest, DamagedRecordsStopTheWalk) {
    const auto valid = record(1, "PXI1Slot2");
    // The copy under the lock holds the bytes in use; each damage is written over this record.
    table.append(valid, status);
    // The valid record is 147 bytes with an 11-byte name area. 0x87 is one less than the fixed
    // part, a length of zero would keep a walk on the spot, 0x1000 runs past the bytes in use, and
    // group offset 11 is the first one outside the name area.
    const struct {
        const char* what;
        std::size_t offset;
        std::uint32_t value;
    } damages[] = {
        {"length below the fixed part", sessionRecord::kLength, 0x87},
        {"length zero", sessionRecord::kLength, 0},
        {"length past the end", sessionRecord::kLength, 0x1000},
        {"resource name outside", sessionRecord::kResourceNameOffset, 0x200},
        {"group name outside", sessionRecord::kGroupResourceNameOffset, 11},
    };
    for (const auto& damage : damages) {
        // Starting from a fresh copy and rewriting the size word leaves one damaged field per
        // case.
        auto bytes = valid;
        std::memcpy(bytes.data() + damage.offset, &damage.value, sizeof damage.value);
        std::uint32_t size = static_cast<std::uint32_t>(bytes.size());
        std::memcpy(table.begin(), bytes.data(), bytes.size());
        std::memcpy(table.begin() - 4, &size, sizeof size);
        qxerr::Status walk;
        EXPECT_FALSE(table.recordAt(table.begin(), walk)) << damage.what;
        EXPECT_EQ(walk.code, qxtest::kIviValueNotSupported) << damage.what;
        // Applies to the 0x1000 case alone. Erasing by that length would reach beyond the 147
        // bytes in use, so erase must fail and leave the size word as it was.
        if (damage.offset == sessionRecord::kLength && damage.value > size) {
            qxerr::Status erase;
            table.erase(table.begin(), erase);
            EXPECT_EQ(erase.code, qxtest::kIviValueNotSupported);
            EXPECT_EQ(sizeWord(), size);
        }
    }
    std::uint32_t beyond = 0x100000;
    std::memcpy(table.begin() - 4, &beyond, sizeof beyond);
    qxerr::Status walk;
    EXPECT_FALSE(table.recordAt(table.begin(), walk));
    EXPECT_EQ(walk.code, qxtest::kIviValueNotSupported);
}

// Another user of a group-shared table may shorten its file, even while this process walks it: the walk
// goes on over what was read at the lock, and the next lock finds the table damaged, naming its file,
// whether the cut took the records or only the room behind them.
TEST_F(SessionInformationTableTest, ATableShortenedUnderItsLockIsDamagedAtTheNextLock) {
    const auto first = record(1, "PXI1Slot2");
    // With 147-byte records the cuts fall at 0, inside the size word, at byte 68 inside the first
    // record, and at byte 442. The last lies behind the two records, which end at 298, but short
    // of 445, where the third one appended below would end.
    const std::size_t cuts[] = {0, 2, 4 + 0x40, 4 + 2 * first.size() + 0x90};
    for (const std::size_t cut : cuts) {
        // A name per cut gives each pass its own shared memory, so the damage of one pass does not
        // reach the next.
        const std::string name = "cut" + std::to_string(cut);
        qxerr::Status own;
        SessionInformationTable shortened(std::make_unique<GrowableSharedMemory>(
                                              name.c_str(), SessionInformationTable::kRegionContents, own),
                                          own);
        const std::string file = driverFile("shm/" + name + "GrowableSharedMemoryContents4096");
        {
            // The records are added under a separate lock, so the next lock reads them back before
            // the file is cut.
            LockGuard lock(shortened, own);
            shortened.append(first, own);
            shortened.append(record(2, "PXI1Slot3"), own);
        }
        ASSERT_EQ(own.code, 0) << own.detailText();
        {
            LockGuard lock(shortened, own);
            ASSERT_EQ(::truncate(file.c_str(), static_cast<off_t>(cut)), 0) << file;
            std::vector<std::uint32_t> walked;
            std::uint8_t* position = shortened.begin();
            while (const auto view = shortened.recordAt(position, own)) {
                walked.push_back(view->sessionHandle());
                position += view->length();
            }
            EXPECT_EQ(walked, (std::vector<std::uint32_t>{1, 2})) << cut;
            // Appending works on the copy held under the lock and so reports no error, although
            // the file is already shorter.
            shortened.append(record(3, "PXI1Slot4"), own);
            EXPECT_EQ(own.code, 0) << cut;
        }
        qxerr::Status relocked;
        LockGuard again(shortened, relocked);
        EXPECT_FALSE(again.taken()) << cut;
        EXPECT_EQ(relocked.code, qxtest::kIviValueNotSupported) << cut;
        const std::string detail = relocked.detailText();
        EXPECT_NE(detail.find(file), std::string::npos) << detail;
        EXPECT_NE(detail.find("Damaged session information record"), std::string::npos) << detail;
    }
}

}  // namespace
}  // namespace qxslidtest
