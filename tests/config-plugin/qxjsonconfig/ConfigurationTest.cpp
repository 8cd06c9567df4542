/*
 * Checks the stored board configuration from the file up: LockableFile creates, opens and locks
 * the file, Configuration reads it, merges it with the boards present and writes it back, and
 * ConfigurationData holds the entries in memory. Each store test works on its own StoreFixture,
 * whose open call runs the whole cycle and hands the Configuration to an optional callback. An
 * entry has a persisted object, which goes into the file, and a run-time object, which does not.
 * The later tests cover how copies share entries and how computeChanges finds the difference
 * between two states.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cjson/cJSON.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "config-plugin/qxjsonconfig/ChangedTokens.h"
#include "config-plugin/qxjsonconfig/ConfigurationErrors.h"
#include "tests/config-plugin/qxjsonconfig/StoreFixture.h"
#include "tests/support/RaisedException.h"

namespace qxjsonconfig {
namespace {

using qxtest::kBoardToken;
using qxtest::raisedCode;
using qxtest::StoreFixture;

// Lowercase {8-4-4-4-12} hexadecimal, version 4 and the RFC 4122 variant.
bool isVersion4Uuid(const std::string& text) {
    // The length is tested first because the fixed indexes rely on it: 32 digits, 4 dashes and 2
    // braces make 38 characters. With the opening brace at 0, the version digit is at 15 and the
    // variant digit at 20.
    if (text.size() != 38 || text.front() != '{' || text.back() != '}' || text[15] != '4' ||
        std::string("89ab").find(text[20]) == std::string::npos)
        return false;
    for (std::size_t i = 1; i < 37; ++i) {
        // The digit groups fill 1 to 8, 10 to 13, 15 to 18, 20 to 23 and 25 to 36, which leaves
        // these four places for the dashes.
        const bool dash = i == 9 || i == 14 || i == 19 || i == 24;
        if (dash ? text[i] != '-' : std::string("0123456789abcdef").find(text[i]) == std::string::npos)
            return false;
    }
    return true;
}

// The uuid is random: it is checked for its form and then replaced.
std::string withoutUuid(const std::string& text) {
    // Includes the tab that the printer puts after a colon, so only formatted text matches;
    // compact JSON would be returned unchanged.
    const std::string key = "\"uuid\":\t\"";
    const std::size_t start = text.find(key);
    if (start == std::string::npos)
        return text;
    const std::size_t value = start + key.size();
    EXPECT_TRUE(isVersion4Uuid(text.substr(value, 38))) << text;
    return text.substr(0, value) + "U" + text.substr(value + 38);
}

// Only the service that writes the board list (as root) may change it; an administrator's own mode on an
// existing file stands.
TEST(LockableFile, AMissingFileIsCreatedWithMode0644WhateverTheUmaskAndAnExistingOneKeepsItsMode) {
    StoreFixture store;
    // This mask would reduce a plain 0644 creation to 0600, so the mode found below shows that it
    // was set regardless. The mask belongs to the whole process and is put back right after the
    // file is made.
    const mode_t previous = ::umask(077);
    store.file();
    ::umask(previous);
    struct stat info {};
    ASSERT_EQ(::stat(store.configPath().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);
    // Creating the file writes no document; an empty file is a valid starting state.
    EXPECT_EQ(info.st_size, 0);
    ASSERT_EQ(::chmod(store.configPath().c_str(), 0600), 0);
    // Opened with creation allowed, as for the missing file, to show that the mode is only set on
    // a file that is new.
    LockableFile again(store.configPath().string(), true);
    ASSERT_EQ(::stat(store.configPath().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(LockableFile, ALinkInPlaceOfTheFileIsRefusedAndItsTargetKept) {
    StoreFixture store;
    const std::filesystem::path target = store.configPath().parent_path() / "target";
    // Eight bytes, which the size check at the end counts again: a refused open may neither
    // truncate nor extend the link's target.
    std::ofstream(target) << "precious";
    std::filesystem::create_symlink(target, store.configPath());
    try {
        LockableFile file(store.configPath().string(), true);
        FAIL() << "opened";
    } catch (const qxerr::Exception& error) {
        EXPECT_EQ(error.code(), -52013);
        // The message has to name the path, so that whoever reads it can find the link.
        EXPECT_NE(std::string(error.what()).find(store.configPath().string()), std::string::npos);
    }
    EXPECT_EQ(std::filesystem::file_size(target), 8u);
}

TEST(LockableFile, OpeningAMissingFileWithoutCreationRaisesResourceNotFound) {
    StoreFixture store;
    const qxtest::Raised refused =
        qxtest::raisedBy([&] { LockableFile file(store.configPath().string(), false); });
    EXPECT_EQ(refused.code, -52006);
    EXPECT_NE(refused.detail.find("Failed to open file"), std::string::npos) << refused.detail;
    EXPECT_NE(refused.detail.find("kUsageTypeFilePath"), std::string::npos) << refused.detail;
    // The refused open must not leave an empty file behind, which a later open would take for an
    // existing one.
    EXPECT_FALSE(std::filesystem::exists(store.configPath()));
}

TEST(LockableFile, AFailedFileLockReleasesTheCriticalSection) {
    StoreFixture store;
    LockableFile& file = store.file();
    // The lock file's descriptor, closed behind its back so that flock fails.
    int descriptor = -1;
    // Every open descriptor of the process is a link in this directory, so the one that leads to
    // the ".lock" file can be found without access to LockableFile's members.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code ignored;
        // The overload with an error code is used because a descriptor may be gone by the time its
        // link is read; the empty path then matches nothing.
        if (std::filesystem::read_symlink(entry.path(), ignored).string() ==
            store.configPath().string() + ".lock")
            descriptor = std::stoi(entry.path().filename().string());
    }
    // Without a match the close below would be given -1, and the lock would not fail as intended.
    ASSERT_NE(descriptor, -1);
    ::close(descriptor);
    EXPECT_EQ(raisedCode([&] { file.lock(); }), -52008);
    // Another thread gets past the critical section to the same failure instead of blocking on it.
    auto other = std::async(std::launch::async, [&] { return raisedCode([&] { file.lock(); }); });
    ASSERT_EQ(other.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(other.get(), -52008);
    // The stream closes a descriptor of its own again.
    const int replacement = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    ::dup2(replacement, descriptor);
    ::close(replacement);
}

TEST(LockableFile, AThreadHoldingTheFileStopsAnotherForTheBoundAtMost) {
    StoreFixture store;
    LockableFile& file = store.file();
    // Shortened so that the refusal comes after a tenth of a second. The setting outlives this
    // test and is restored before the expectations.
    qxfiles::testing::setLockWait(std::chrono::milliseconds(100));
    file.lock();
    // Locking nests within a thread. After two locks and one unlock the file is still held once,
    // so the other thread must be refused.
    file.lock();
    file.unlock();
    // Waiting for the result here keeps this thread's lock held until the other one has given up.
    const qxtest::Raised refused =
        std::async(std::launch::async, [&] { return qxtest::raisedBy([&] { file.lock(); }); }).get();
    file.unlock();
    qxfiles::testing::setLockWait(qxfiles::kLockWait);
    EXPECT_EQ(refused.code, -52007);
    EXPECT_NE(refused.detail.find(store.configPath().string() + ".lock"), std::string::npos)
        << refused.detail;
    // Run on another thread because this one could enter again even if a lock had been left
    // behind.
    EXPECT_EQ(std::async(std::launch::async, [&] { return raisedCode([&] { store.open(); }); }).get(), 0)
        << "the outermost unlock released both locks";
}

TEST(Configuration, TheFirstOpeningWritesTheMergedDocumentAndLaterOnesWriteNothing) {
    StoreFixture store;
    store.tree.addBoard({});
    qxtest::WriteCounter writes;
    store.open({}, &writes);
    // The counter adds up over all three openings, so the same 1 expected again further down means
    // that the second and third wrote nothing.
    EXPECT_EQ(writes.writes, 1);
    const std::string text = store.fileText();
    // Searching backwards from position 0 can only match at the very start, which makes this a
    // test for a prefix.
    EXPECT_EQ(
        text.rfind("{\n\t\"version\":\t1,\n\t\"oldest_compatible_version\":\t1,\n\t\"devices\":\t{\n\t\t\"" +
                       kBoardToken + "\":\t{\n\t\t\t\"alias\":\t\"FGEN1\",",
                   0),
        0u)
        << text;
    store.open({}, &writes);
    store.open({}, &writes);
    EXPECT_EQ(writes.writes, 1);
    EXPECT_EQ(store.fileText(), text);
}

TEST(Configuration, VersionsAndUnreadableFilesFailEveryOpeningAndAreNeverOverwritten) {
    // A code of 0 marks the row with version -1, which fails in the numeric conversion and throws
    // a boost exception instead of one with a code.
    const struct {
        const char* text;
        std::int32_t code;
    } cases[] = {
        {R"({"version":0,"devices":{}})", qxzyl::kErrorSoftwareTooNewForFile},
        {R"({"version":1,"oldest_compatible_version":2,"devices":{}})", qxzyl::kErrorFileTooNewForSoftware},
        {R"({"version":2,"devices":{}})", qxzyl::kErrorFileTooNewForSoftware},
        {R"({"version":-1,"devices":{}})", 0},
        {R"({"oldest_compatible_version":1,"devices":{}})", -52006},
        {R"({"version":"1","devices":{}})", -52004},
        {R"({"version":1,"devices":[]})", -52004},
        {R"({"version":1})", -52006},
        {" \n\t ", -52005},
        {"{\"version\":1,", -52005},
        {R"({"version":1,"devices":{"PCI:A":{"alias":"A"},"PCI:A":{"alias":"B"}}})", -52013},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A new store for each row, so that no row sees the file or state of the one before.
        StoreFixture store;
        store.writeFileText(c.text);
        if (c.code == 0)
            EXPECT_THROW(store.open(), boost::numeric::negative_overflow);
        else
            EXPECT_EQ(raisedCode([&] { store.open(); }), c.code);
        // Compared byte for byte: a file that cannot be used must stay available to the software
        // that can read it.
        EXPECT_EQ(store.fileText(), c.text);
    }
}

TEST(Configuration, VersionErrorsNameTheThreeVersions) {
    StoreFixture store;
    // The file carries 3 and 2, the software 1 and 1. The detail must give the software's own
    // oldest compatible version, 1, and not the 2 found in the file.
    store.writeFileText(R"({"version":3,"oldest_compatible_version":2,"devices":{}})");
    const qxtest::Raised refused = qxtest::raisedBy([&] { store.open(); });
    ASSERT_TRUE(refused.raised) << "opened";
    const std::string& detail = refused.detail;
    EXPECT_NE(detail.find("qxzyl::kErrorFileTooNewForSoftware"), std::string::npos) << detail;
    for (const char* usage :
         {"\"kUsageTypeFileVersion\",\"value\":3", "\"kUsageTypeSupportedVersion\",\"value\":1",
          "\"kUsageTypeOldestCompatibleVersion\",\"value\":1"})
        EXPECT_NE(detail.find(usage), std::string::npos) << usage << " in " << detail;
}

TEST(Configuration, OnlyTheThreeTopLevelMembersAreWrittenBack) {
    StoreFixture store;
    // An unknown member does not fail the opening but is dropped when the document is written,
    // while the absent oldest_compatible_version is filled in.
    store.writeFileText(R"({"extra":true,"version":1,"devices":{}})");
    store.open();
    EXPECT_EQ(store.fileText(),
              "{\n\t\"version\":\t1,\n\t\"oldest_compatible_version\":\t1,\n\t\"devices\":\t{\n\t}\n}");
}

TEST(Configuration, AnEntryOfAnAbsentBoardIsCompletedWithItsDefaults) {
    StoreFixture store;
    // Only the alias is stored and no such board is in the tree, so every other value below is a
    // default.
    store.writeFileText(R"({"version":1,"devices":{"PCI:X":{"alias":"Mine"}}})");
    store.open([&](Configuration& configuration) {
        // The stored alias comes first and the completed members follow it in a fixed order, which
        // this comparison of the whole text also pins down.
        EXPECT_EQ(withoutUuid(store.entryText(configuration, kPersisted)),
                  "{\n\t\"alias\":\t\"Mine\",\n\t\"simulated\":\tfalse,\n\t\"serial_number\":\t\"\","
                  "\n\t\"uuid\":\t\"U\","
                  "\n\t\"device_id\":\t0,\n\t\"subsystem_id\":\t0,\n\t\"pxi_chassis_number\":\t-1,"
                  "\n\t\"pxi_slot_number\":\t-1,\n\t\"debug_session_configuration\":\t1,"
                  "\n\t\"debug_session_server_is_out_of_process\":\tfalse\n}");
        EXPECT_EQ(
            store.entryText(configuration, kRunTime),
            "{\n\t\"is_present\":\tfalse,\n\t\"pci_bus\":\t0,\n\t\"pci_device\":\t0,\n\t\"pci_function\":\t0,"
            "\n\t\"pci_link_width\":\t-1,\n\t\"pci_max_link_width\":\t-1,\n\t\"interface_path\":\t\"\"\n}");
    });
}

TEST(Configuration, APresentBoardGetsItsBusDataAndKeepsItsEntryWhileAbsent) {
    StoreFixture store;
    store.tree.addBoard({});
    std::string uuid;
    store.open([&](Configuration& configuration) {
        const DeviceEntry& entry = configuration.data().getDeviceEntry(kBoardToken);
        // Kept for the third opening, where the same uuid shows that the entry was reused and not
        // made anew.
        uuid = entry.getString(keys::uuid, kPersisted);
        EXPECT_TRUE(entry.getBool(keys::is_present, kRunTime));
        EXPECT_EQ(entry.getString(keys::serial_number, kPersisted), "01F2A3B4");
        EXPECT_EQ(entry.getString(keys::interface_path, kRunTime), "/simulated/qx/board0");
        const cJSON* runTime = entry.getJSON(kRunTime);
        EXPECT_EQ(qxjsonlh::getMemberValue<unsigned int>(runTime, keys::pci_bus), 5u);
        EXPECT_EQ(qxjsonlh::getMemberValue<int>(runTime, keys::pci_max_link_width), 8);
        EXPECT_EQ(qxjsonlh::getMemberValue<unsigned int>(entry.getJSON(kPersisted), keys::device_id),
                  0x7C2Eu);
        // The value 7 differs from the default of 1, so it can only be found later if this entry
        // survived.
        qxjsonlh::setObjectItem(configuration.data().getMutableDeviceEntry(kBoardToken).getJSON(kPersisted),
                                keys::debug_session_configuration, 7u);
        // The edit above changes the data in memory; saving puts it in the file for the next
        // openings.
        configuration.save();
    });
    store.tree.removeBoard("board0");
    store.open([&](Configuration& configuration) {
        const DeviceEntry& entry = configuration.data().getDeviceEntry(kBoardToken);
        EXPECT_FALSE(entry.getBool(keys::is_present, kRunTime));
        // What was learned about the board stays in the persisted object, whereas the run-time
        // path is emptied because it describes the present moment.
        EXPECT_EQ(entry.getString(keys::serial_number, kPersisted), "01F2A3B4");
        EXPECT_EQ(entry.getString(keys::interface_path, kRunTime), "");
    });
    // The board comes back with another bus and serial number but under the same token. Alias,
    // uuid and the edited value must be kept, the hardware values replaced, and no second entry
    // added.
    qxtest::FixtureBoard moved;
    moved.bus = 9;
    moved.serialNumber = "NEWSERIAL";
    store.tree.addBoard(moved);
    store.open([&](Configuration& configuration) {
        const DeviceEntry& entry = configuration.data().getDeviceEntry(kBoardToken);
        EXPECT_EQ(entry.getString(keys::alias, kPersisted), "FGEN1");
        EXPECT_EQ(entry.getString(keys::uuid, kPersisted), uuid);
        EXPECT_EQ(qxjsonlh::getMemberValue<unsigned int>(entry.getJSON(kPersisted),
                                                         keys::debug_session_configuration),
                  7u);
        EXPECT_EQ(entry.getString(keys::serial_number, kPersisted), "NEWSERIAL");
        EXPECT_EQ(qxjsonlh::getMemberValue<unsigned int>(entry.getJSON(kRunTime), keys::pci_bus), 9u);
        EXPECT_EQ(configuration.data().deviceEntries().size(), 1u);
    });
}

TEST(Configuration, APresentBoardTakesTheFirstStoredEntryWhoseNameMatchesInAnyCase) {
    StoreFixture store;
    store.tree.addBoard({});
    std::string lowered = kBoardToken;
    // The cast to unsigned char is required because tolower is undefined for negative values other
    // than EOF.
    for (char& c : lowered)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Were the token all lower case already, both members written below would have the same name,
    // and the file would be refused for its duplicate.
    ASSERT_NE(lowered, kBoardToken);
    // The lower-case member comes first and holds 7, the exactly spelled one holds 3. Reading 7
    // shows that file order decides, not the better match.
    store.writeFileText(R"({"version":1,"devices":{")" + lowered +
                        R"(":{"debug_session_configuration":7},")" + kBoardToken +
                        R"(":{"debug_session_configuration":3}}})");
    store.open([&](Configuration& configuration) {
        const cJSON* persisted = configuration.data().getDeviceEntry(kBoardToken).getJSON(kPersisted);
        EXPECT_EQ(qxjsonlh::getMemberValue<unsigned int>(persisted, keys::debug_session_configuration), 7u);
    });
}

TEST(Configuration, ASimulatedEntryIsPresentWithoutItsBoard) {
    StoreFixture store;
    store.writeFileText(R"({"version":1,"devices":{"SIM:1":{"alias":"Sim","simulated":true}}})");
    store.open([&](Configuration& configuration) {
        // The tree has no board and the file says nothing about presence; the flag follows from
        // "simulated" alone.
        EXPECT_TRUE(configuration.data().getDeviceEntry("SIM:1").getBool(keys::is_present, kRunTime));
    });
}

TEST(Configuration, APresentBoardWithoutThePXILibraryHasNoChassisOrSlot) {
    StoreFixture store;
    store.tree.addBoard({});
    // The stored chassis 2 and slot 3 may be out of date, so for a present board they give way to
    // -1 when no location can be determined.
    store.writeFileText("{\"version\":1,\"devices\":{\"" + kBoardToken +
                        "\":{\"alias\":\"A\",\"pxi_chassis_number\":2,\"pxi_slot_number\":3}}}");
    store.open([&](Configuration& configuration) {
        const cJSON* persisted = configuration.data().getDeviceEntry(kBoardToken).getJSON(kPersisted);
        EXPECT_EQ(qxjsonlh::getMemberValue<int>(persisted, keys::pxi_chassis_number), -1);
        EXPECT_EQ(qxjsonlh::getMemberValue<int>(persisted, keys::pxi_slot_number), -1);
    });
}

TEST(ConfigurationData, EntriesAreAddedOnceRemovedExactlyAndCopiedDeeply) {
    ConfigurationData data;
    // Tokens that differ only in case are separate entries here, unlike aliases, which are
    // compared without regard to case.
    data.addDeviceEntry("PCI:a", qxjsonlh::parse(R"({"alias":"lower"})"), qxjsonlh::createObject());
    data.addDeviceEntry("PCI:A", qxjsonlh::parse(R"({"alias":"upper"})"), qxjsonlh::createObject());
    EXPECT_EQ(
        raisedCode([&] { data.addDeviceEntry("PCI:A", qxjsonlh::createObject(), qxjsonlh::createObject()); }),
        -52013);
    // Taken while both entries exist, so the copy must still find PCI:A after it is removed from
    // the source.
    const std::unique_ptr<ConfigurationData> copy(new ConfigurationData(data));
    data.removeDeviceEntry("PCI:A");
    // The match is exact: with PCI:A gone, a second removal must raise and not fall back on PCI:a.
    EXPECT_EQ(raisedCode([&] { data.removeDeviceEntry("PCI:A"); }), qxzyl::kErrorDeviceEntryNotFound);
    EXPECT_EQ(raisedCode([&] { data.getDeviceEntry("PCI:A"); }), qxzyl::kErrorDeviceEntryNotFound);
    EXPECT_EQ(data.getDeviceEntry("PCI:a").getString(keys::alias, kPersisted), "lower");
    EXPECT_EQ(data.printDocument(),
              "{\n\t\"version\":\t1,\n\t\"oldest_compatible_version\":\t1,\n\t\"devices\":\t{"
              "\n\t\t\"PCI:a\":\t{\n\t\t\t\"alias\":\t\"lower\"\n\t\t}\n\t}\n}");
    EXPECT_EQ(copy->getDeviceEntry("PCI:A").getString(keys::alias, kPersisted), "upper");
    // A kind that names neither object gives null and raises nothing.
    EXPECT_EQ(copy->getDeviceEntry("PCI:a").getJSON(7), nullptr);
}

TEST(ConfigurationData, CopiesShareEntriesUntilOneOfThemChangesIt) {
    ConfigurationData original;
    original.addDeviceEntry("A", qxjsonlh::parse(R"({"alias":"a"})"), qxjsonlh::createObject());
    original.addDeviceEntry("B", qxjsonlh::parse(R"({"alias":"b"})"), qxjsonlh::createObject());
    ConfigurationData copy(original);
    // Equal addresses, not just equal contents, show that copying the data did not duplicate the
    // entry.
    EXPECT_EQ(&copy.getDeviceEntry("A"), &original.getDeviceEntry("A"));
    // Asking for a mutable entry gives the copy one of its own before the change. Writing through
    // a shared entry would alter the original as well.
    qxjsonlh::setObjectItem(copy.getMutableDeviceEntry("A").getJSON(kPersisted), keys::alias,
                            std::string("x"));
    EXPECT_EQ(original.getDeviceEntry("A").getString(keys::alias, kPersisted), "a");
    EXPECT_EQ(copy.getDeviceEntry("A").getString(keys::alias, kPersisted), "x");
    // The same holds in the other direction: the source has no special right to an entry it
    // shares.
    qxjsonlh::setObjectItem(original.getMutableDeviceEntry("B").getJSON(kPersisted), keys::alias,
                            std::string("y"));
    EXPECT_EQ(copy.getDeviceEntry("B").getString(keys::alias, kPersisted), "b");
    // An entry no other copy holds is changed where it is.
    const DeviceEntry* own = &copy.getDeviceEntry("A");
    EXPECT_EQ(&copy.getMutableDeviceEntry("A"), own);
}

// The text written is what the system's printer writes for the whole document, with the entries in the
// document's order, and a document read back compares equal.
TEST(ConfigurationData, PrintsAndComparesItsDocumentAsTheAssembledOne) {
    ConfigurationData data;
    // Chosen for what a printer can get wrong: escapes, control and non-ASCII characters,
    // fractions, an exponent, negative zero, nested and empty containers, and tokens that
    // themselves need escaping.
    const char* const entries[][2] = {
        {"PCI:b", R"({"alias":"tab\tquote\" back\\ ctl\u0001 é €","ratio":0.1,"big":1e300,"whole":-42})"},
        {"PCI:B", R"({"alias":"upper","list":[1,2.5,{"n":null}],"nested":{"deep":{}},"neg":-0.0})"},
        {"SIM:\u00e9\n", R"({"alias":"","simulated":true,"quarter":0.25})"},
        {"PCI:a", R"({})"},
    };
    for (const auto& [token, persisted] : entries)
        data.addDeviceEntry(token, qxjsonlh::parse(persisted), qxjsonlh::parse(R"({"is_present":false})"));
    // An entry taken out and put back goes to the end, as a member added again does.
    qxjsonlh::OwnedNode again = qxjsonlh::duplicate(data.getDeviceEntry("PCI:B").getJSON(kPersisted));
    // The persisted object was duplicated beforehand because the removal gives up the entry that
    // owns it.
    data.removeDeviceEntry("PCI:B");
    data.addDeviceEntry("PCI:B", std::move(again), qxjsonlh::createObject());

    const qxjsonlh::OwnedNode assembled = data.assembleDocument();
    // cJSON_Print hands over a buffer that the caller must release with cJSON_free, hence the
    // deleter.
    const std::unique_ptr<char, void (*)(void*)> systemText(cJSON_Print(assembled.get()), &cJSON_free);
    const std::string text = data.printDocument();
    EXPECT_EQ(text, systemText.get());
    // PCI:B was added second, but after being taken out and put back it stands behind PCI:a.
    EXPECT_LT(text.find("\"PCI:a\""), text.find("\"PCI:B\""));
    EXPECT_TRUE(data.sameDocument(qxjsonlh::parse(text).get()));
    const ConfigurationData copy(data);
    EXPECT_TRUE(copy.sameDocument(data));
    ConfigurationData renamed(data);
    qxjsonlh::setObjectItem(renamed.getMutableDeviceEntry("PCI:a").getJSON(kPersisted), keys::alias,
                            std::string("new"));
    EXPECT_FALSE(renamed.sameDocument(data));
    // Compares with a parsed text rather than another ConfigurationData, so both forms of
    // sameDocument must notice the new alias.
    EXPECT_FALSE(data.sameDocument(qxjsonlh::parse(renamed.printDocument()).get()));
    // Both PCI:b and PCI:B match in this spelling; the first in document order is returned.
    EXPECT_EQ(data.findPersistedIgnoringCase("pci:b"), data.getDeviceEntry("PCI:b").getJSON(kPersisted));
    EXPECT_EQ(data.findPersistedIgnoringCase("PCI:c"), nullptr);
}

// What a copy changed is found from the tokens it touched, as a comparison of every entry finds it.
TEST(ChangedTokens, ACopyReportsWhatItsTouchedTokensChangedAsAWholeComparisonDoes) {
    ConfigurationData before;
    for (const char* token : {"A", "B", "C", "D"})
        before.addDeviceEntry(token, qxjsonlh::parse(std::string(R"({"alias":")") + token + "\"}"),
                              qxjsonlh::createObject());
    // Asks for the mutable entry even if the alias stays the same, so the token counts as touched
    // without any difference in content.
    const auto rename = [](ConfigurationData& data, const char* token, const char* alias) {
        qxjsonlh::setObjectItem(data.getMutableDeviceEntry(token).getJSON(kPersisted), keys::alias,
                                std::string(alias));
    };
    const auto add = [](ConfigurationData& data, const char* token, const char* alias) {
        data.addDeviceEntry(token, qxjsonlh::parse(std::string(R"({"alias":")") + alias + "\"}"),
                            qxjsonlh::createObject());
    };
    // The expected value is the net difference, not the list of operations. Touching a token is
    // not enough: an equal alias, an equal replacement, and a creation followed by a deletion all
    // give an empty result.
    const struct {
        const char* name;
        std::function<void(ConfigurationData&)> change;
        ChangedTokens expected;
    } cases[] = {
        {"create", [&](ConfigurationData& data) { add(data, "E", "E"); }, {{kChangeAdded, {"E"}}}},
        {"delete", [](ConfigurationData& data) { data.removeDeviceEntry("B"); }, {{kChangeRemoved, {"B"}}}},
        {"rename", [&](ConfigurationData& data) { rename(data, "C", "renamed"); }, {{kChangeChanged, {"C"}}}},
        {"rename to the same alias", [&](ConfigurationData& data) { rename(data, "A", "A"); }, {}},
        {"entry replaced by its equal",
         [&](ConfigurationData& data) {
             data.removeDeviceEntry("D");
             add(data, "D", "D");
         },
         {}},
        {"entry replaced by another",
         [&](ConfigurationData& data) {
             // Taking out D and adding it with another alias must come out as one changed token,
             // not as a removal and an addition.
             data.removeDeviceEntry("D");
             add(data, "D", "other");
         },
         {{kChangeChanged, {"D"}}}},
        {"created and deleted",
         [&](ConfigurationData& data) {
             add(data, "F", "F");
             data.removeDeviceEntry("F");
         },
         {}},
        {"all at once",
         [&](ConfigurationData& data) {
             rename(data, "D", "renamed");
             data.removeDeviceEntry("A");
             add(data, "0", "zero");
             add(data, "Z", "zed");
             rename(data, "B", "renamed");
         },
         {{kChangeAdded, {"0", "Z"}}, {kChangeChanged, {"B", "D"}}, {kChangeRemoved, {"A"}}}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        ConfigurationData after(before);
        each.change(after);
        // Makes sure that the first comparison can work from the touched tokens, since this copy
        // comes straight from an unchanged source.
        ASSERT_TRUE(after.changedSince(before));
        ChangedTokens touched;
        computeChanges(before, after, touched);
        EXPECT_EQ(touched, each.expected);
        // Two fresh copies hold the same entries but no longer descend from one another, so
        // computeChanges has to compare every entry. Both ways must give the same answer.
        const ConfigurationData unrelatedBefore(before);
        const ConfigurationData unrelatedAfter(after);
        ASSERT_FALSE(unrelatedAfter.changedSince(unrelatedBefore));
        ChangedTokens whole;
        computeChanges(unrelatedBefore, unrelatedAfter, whole);
        EXPECT_EQ(whole, each.expected);
    }

    // A source changed after the copy is compared whole.
    ConfigurationData after(before);
    // The copy has touched nothing, so its tokens alone would suggest no difference. In fact it
    // still has A and the source does not, which is reported as A added.
    before.removeDeviceEntry("A");
    EXPECT_FALSE(after.changedSince(before));
    ChangedTokens changes;
    computeChanges(before, after, changes);
    EXPECT_EQ(changes, (ChangedTokens{{kChangeAdded, {"A"}}}));
    // A moved copy keeps what it was taken from.
    ConfigurationData moved(std::move(after));
    // Moving does not turn this into a new copy of the source: it was taken before A was removed,
    // and the answer stays false.
    EXPECT_FALSE(moved.changedSince(before));
    ConfigurationData fresh(before);
    ConfigurationData taken(std::move(fresh));
    // True although nothing was changed: the result tells whether the touched tokens are enough to
    // describe the difference from that source, not whether there is one.
    EXPECT_TRUE(taken.changedSince(before));
}

TEST(DeviceEntry, EqualityComparesTokenAndBothObjects) {
    ConfigurationData a;
    ConfigurationData b;
    // Built in two separate ConfigurationData objects, so the entries share nothing and equality
    // has to come from their contents.
    a.addDeviceEntry("T", qxjsonlh::parse(R"({"alias":"x"})"), qxjsonlh::parse(R"({"is_present":true})"));
    b.addDeviceEntry("T", qxjsonlh::parse(R"({"alias":"x"})"), qxjsonlh::parse(R"({"is_present":true})"));
    EXPECT_TRUE(a.getDeviceEntry("T") == b.getDeviceEntry("T"));
    // Only the run-time object changes, which shows that equality is not limited to what is
    // written to the file.
    qxjsonlh::setObjectItem(b.getMutableDeviceEntry("T").getJSON(kRunTime), keys::is_present, false);
    EXPECT_TRUE(a.getDeviceEntry("T") != b.getDeviceEntry("T"));
    // A member that is absent gives an empty optional, while the next line has one of the wrong
    // type, a string read as a bool, which raises.
    EXPECT_EQ(a.getDeviceEntry("T").findBool(keys::simulated, kPersisted), std::nullopt);
    EXPECT_EQ(raisedCode([&] { a.getDeviceEntry("T").findBool(keys::alias, kPersisted); }), -52004);
}

}  // namespace
}  // namespace qxjsonconfig
