// The expert object of the board family in this process, over a fixture board behind its simulated
// kernel driver, with the configuration in a temporary shared-state folder.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <cjson/cJSON.h>

#include "config-plugin/qx6634_sae/SystemAPIExpertObjects.h"
#include "config-plugin/qxjsonlh/Json.h"
#include "foundation/qxsysq/testing/InstallDirectoriesTesting.h"
#include "foundation/sysapicpp/CzyDynamicPropertyBag.h"
#include "foundation/sysapicpp/DelayedExpert.h"
#include "foundation/sysapicpp/ExpertAdapter.h"
#include "platform/qxrelocations/testing/RelocationsTesting.h"
#include "platform/qxsysapi/testing/ExpertHarness.h"
#include "platform/qxxlator/testing/XlatorManagerTesting.h"
#include "tests/config-plugin/qx6634_sae/BoardFixture.h"
#include "tests/config-plugin/support/DeviceTreeFixture.h"

namespace qxjsonconfig_sae {
namespace {

using namespace std::chrono_literals;
namespace harness = qxsysapi::testing;
using ExpertObject = CQXComObject<sysapicpp::ExpertAdapter<
    sysapicpp::DelayedExpert<Expert<qx6634_sae::SystemAPIExpertObjects>, qx6634_sae::SystemAPIExpertInfo>>>;

// HRESULT is signed, so the constant needs the cast. It is also what the status table below
// expects for driver status 0xBFFA917C.
constexpr HRESULT kNotDeletable = static_cast<HRESULT>(0x8004038F);
constexpr std::uint32_t kSensorReading = 0x102E000;
// Simulated boards do not supply this tag, which lets a test tell a request that is partly met
// from one that is not met at all.
constexpr std::uint32_t kNeverHeld = 0x1FFF000;
constexpr std::uint32_t kAliasTag = 0x101F000;
constexpr char kNoDynamicText[] = R"({"dynamic":[],"debug":[]})";
// The position in the list selects the language: the tests see the first text by default and the
// second after setLocale(1036).
const std::vector<std::string> kErrorTexts = {"Error.", "Erreur.", "Fehler.", "Eraa.", "Oryu.", "Cuowu."};

// The smallest set of properties that createItem accepts here. Vendor, model and chassis are
// spelled in a different letter case from the usual names, so each successful create also shows
// that case is ignored. With chassis pxi3 and slot 5, the first board made from this bag occupies
// the alias PXI3Slot5.
CQXComPtr<IzySysPropertyBag4> simulatedBoardBag() {
    CQXComPtr<IzySysPropertyBag4> bag = CzyDynamicPropertyBag::create();
    const sysapicpp::PropertyBagHandle handle(bag.get());
    handle.setBool(0x1009000, true);
    handle.setString(0x1004000, "HALVARD");
    handle.setString(0x1006000, "qx zedo-6634 (2ch)");
    handle.setString(0x100A000, "pxi3");
    handle.setInt32(0x100B000, 5);
    return bag;
}

// The file-size signal is ignored while it lives, so that a write past the limit fails instead of ending
// the process.
class IgnoredFileSizeSignal {
public:
    // Signal handlers belong to the whole process, so the earlier one is kept and put back. Nested
    // guards work as long as they end in reverse order: an inner one saves SIG_IGN and restores
    // SIG_IGN, leaving the outer one in force.
    IgnoredFileSizeSignal() : previous_(std::signal(SIGXFSZ, SIG_IGN)) {}
    ~IgnoredFileSizeSignal() { std::signal(SIGXFSZ, previous_); }
    IgnoredFileSizeSignal(const IgnoredFileSizeSignal&) = delete;
    IgnoredFileSizeSignal& operator=(const IgnoredFileSizeSignal&) = delete;

private:
    void (*previous_)(int);
};

// Every save of this process fails while it lives, as on a full disk: its writes meet a file-size limit.
// A write in another thread may read the limit just before it is lifted and raise the signal just after:
// a test whose threads write beside it keeps the signal ignored until they have joined.
class FailingSaves {
public:
    FailingSaves() {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        // Just the soft limit drops, to one byte. The hard limit stays as it was, because a
        // process without privileges could not raise it again and the destructor could not undo
        // the change.
        const rlimit limit{1, saved_.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FailingSaves() { ::setrlimit(RLIMIT_FSIZE, &saved_); }
    FailingSaves(const FailingSaves&) = delete;
    FailingSaves& operator=(const FailingSaves&) = delete;

private:
    // As a member this is constructed before the constructor body lowers the limit and destroyed
    // after the destructor body restores it, so the signal is ignored for the whole time the limit
    // is low.
    const IgnoredFileSizeSignal ignored_;
    rlimit saved_{};
};

// A stress loop runs this long; QX_CONFIG_STRESS_SECONDS lengthens it for a run by hand.
std::chrono::seconds stressDuration() {
    // Unset gives 2 seconds and "30" gives 30. Text that does not start with a number gives 0, in
    // which case the stress loop does not run and its final counts fail.
    const char* seconds = std::getenv("QX_CONFIG_STRESS_SECONDS");
    return std::chrono::seconds(seconds ? std::atoi(seconds) : 2);
}

// Each test gets its own expert object, one real board in a device tree and a state folder under
// that tree's root. The tests look at results from two sides: through the expert's interface, and
// by opening the configuration file directly.
class ExpertTest : public qx6634_sae::testing::BoardFixture {
protected:
    // The folder, the relocation and the translators are all set up before the expert is created
    // and initialized. The helpers below open the configuration under this state folder by path,
    // so an expert that had settled on another folder would not share a file with them.
    ExpertTest() {
        qxtest::FixtureBoard present;
        present.interfacePath = kBoardPath;
        tree.addBoard(present);
        std::filesystem::create_directories(tree.root() / "state" / "qx-6634");
        qxrelocations::testing::relocate("sharedstatedir", (tree.root() / "state").string());
        qxsysq::testing::rebuildRelocationTable();
        qxxlatormgr::testing::reset();
        // The driver's errors name the test identity's translator; the expert adds its report to its own.
        for (const char* translator : {"zylator_qxFGEN", qx::identity::kTranslatorName})
            qxxlatormgr::testing::addLocalizedTranslator(translator, kErrorTexts, kNoDynamicText);
        // The smart pointer owns the expert object; the raw pointer is just a view of it through
        // the interface and must not be used after the reset in the destructor.
        object = ExpertObject::createInstance(nullptr);
        expert = object.get();
        EXPECT_EQ(expert->initialize(), S_OK);
    }
    // The order mirrors the constructor: shut the expert down, release it, and only then undo the
    // translators and relocations it was running with. The sink's count is checked last, since a
    // reference still held by the expert would show up as more than 1 once the expert is gone.
    ~ExpertTest() override {
        EXPECT_EQ(expert->shutdown(), S_OK);
        object.reset();
        qxxlatormgr::testing::reset();
        qxrelocations_testing_reset();
        qxsysq::testing::rebuildRelocationTable();
        EXPECT_EQ(sink.references(), 1u);
    }

    std::vector<std::wstring> itemNames() {
        IzySysEnumStringList* names = nullptr;
        EXPECT_EQ(expert->getItemNames(&names), S_OK);
        return harness::takeNames(names);
    }
    // Another process's change reaches this process's list through the directory watch, a moment later.
    bool listedWithin(const std::wstring& name, std::chrono::milliseconds wait) {
        const auto end = std::chrono::steady_clock::now() + wait;
        for (;;) {
            // The list is read before the deadline is checked, so a wait of zero still looks once
            // and a name that appears during the last sleep is still found.
            const std::vector<std::wstring> names = itemNames();
            if (std::find(names.begin(), names.end(), name) != names.end())
                return true;
            if (std::chrono::steady_clock::now() >= end)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    // The fixture's real board is recognised by its PCI: prefix; simulated boards made here have a
    // 36-character name without it. The result is empty when no such item is listed.
    std::wstring boardName() {
        for (const std::wstring& name : itemNames())
            if (name.starts_with(L"PCI:"))
                return name;
        return {};
    }
    std::wstring createSimulated() {
        IzySysPropertyBag4* item = nullptr;
        EXPECT_EQ(object->createItem(simulatedBoardBag().get(), nullptr, &item), S_OK);
        if (item)
            item->Release();
        // This returns the first name without the PCI: prefix, so the helper suits tests in which
        // no other simulated item exists yet. createNamed handles the case of several.
        for (const std::wstring& name : itemNames())
            if (!name.starts_with(L"PCI:"))
                return name;
        return {};
    }
    // A simulated item with that alias; its name.
    std::wstring createNamed(const std::wstring& alias) {
        // The new item is found by comparing the lists before and after the create, since
        // createItem's bag is released without being read. An item that another writer adds in
        // between could be returned instead.
        const std::vector<std::wstring> before = itemNames();
        const CQXComPtr<IzySysPropertyBag4> bag = simulatedBoardBag();
        // The alias is narrowed one character at a time, which is right for plain ASCII only.
        sysapicpp::PropertyBagHandle(bag.get()).setString(kAliasTag, std::string(alias.begin(), alias.end()));
        IzySysPropertyBag4* item = nullptr;
        EXPECT_EQ(object->createItem(bag.get(), nullptr, &item), S_OK);
        if (item)
            item->Release();
        for (const std::wstring& name : itemNames())
            if (std::find(before.begin(), before.end(), name) == before.end())
                return name;
        return {};
    }
    // The result of a displacing rename and the name of the item it displaced.
    std::pair<HRESULT, std::wstring> renameDisplacing(const std::wstring& name, const std::wstring& alias) {
        std::int32_t otherRenamed = 0;
        zySysBStr otherName = nullptr;
        // The 1 allows the rename to take an alias that is in use. The other item's name is passed
        // on only when the expert says it renamed one, so an empty string means nobody was
        // displaced.
        const HRESULT result = expert->renameItem(name.c_str(), alias.c_str(), 1, &otherRenamed, &otherName);
        std::wstring other = harness::takeText(otherName);
        return {result, otherRenamed ? other : std::wstring()};
    }
    // The alias this process reads for the item; empty when it reads none.
    std::wstring aliasOf(const std::wstring& name) {
        IzySysPropertyBag4* bag = nullptr;
        if (expert->getItemProperties(name.c_str(), 1, &kAliasTag, 0, &bag) != S_OK || !bag)
            return {};
        zySysBStr alias = nullptr;
        bag->getString(kAliasTag, &alias);
        bag->Release();
        return harness::takeText(alias);
    }
    // The alias the file holds for the token.
    std::wstring fileAliasOf(const std::string& token) {
        // The file is parsed anew on each call, so the answer does not depend on what the expert
        // holds in memory. cJSON lookups accept a null parent, so a missing "devices" or token
        // ends in an empty string. They also ignore letter case, so tokens used in tests should
        // differ in more than case.
        const qxjsonlh::OwnedNode document = qxjsonlh::parse(configurationFile());
        const cJSON* entry =
            cJSON_GetObjectItem(cJSON_GetObjectItem(document.get(), "devices"), token.c_str());
        const cJSON* alias = cJSON_GetObjectItem(entry, "alias");
        return alias && alias->valuestring
                   ? std::wstring(alias->valuestring, alias->valuestring + std::strlen(alias->valuestring))
                   : std::wstring();
    }
    HRESULT deleteItem(const std::wstring& name, std::uint32_t mode, std::wstring* message = nullptr) {
        std::int32_t result = -5;
        zySysBStr text = nullptr;
        // The expert gets a null text pointer when the caller wants no message, so both forms of
        // the call are exercised.
        const HRESULT answer = object->deleteItem(name.c_str(), mode, &result, message ? &text : nullptr);
        if (message)
            *message = harness::takeText(text);
        return answer;
    }
    // A file that cannot be opened gives an empty string. No lock is taken, so tests call this
    // when none of their own threads is writing.
    std::string configurationFile() {
        std::ifstream file(tree.root() / "state" / "qx-6634" / "qxfgen6634.config");
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    // Adds an entry to the file, or with no text deletes it, as another process would.
    void changeEntryFromElsewhere(const std::string& token, const std::string& entry) {
        // A second file object on the same path plays the other process. The lock is held from the
        // read to the write, so that the edit is based on the current text and a save that honours
        // the lock cannot fall in between and be lost.
        qxjsonconfig::LockableFile file((tree.root() / "state" / "qx-6634" / "qxfgen6634.config").string(),
                                        false);
        file.lock();
        std::string text;
        file.read(text);
        const qxjsonlh::OwnedNode document = qxjsonlh::parse(text);
        cJSON* devices = cJSON_GetObjectItem(document.get(), "devices");
        // cJSON appends without looking for an existing key, so the old entry is removed first;
        // otherwise a repeated token would appear twice. Removing a token that is absent does
        // nothing.
        cJSON_DeleteItemFromObject(devices, token.c_str());
        // release passes ownership of the parsed entry to the devices object, which frees it along
        // with the document.
        if (!entry.empty())
            cJSON_AddItemToObject(devices, token.c_str(), qxjsonlh::parse(entry).release());
        text = qxjsonlh::print(document.get());
        file.write(text.data(), text.data() + text.size());
        file.unlock();
    }
    // The result of getItemProperties and whether it handed out a bag.
    std::pair<HRESULT, bool> propertiesOf(const std::wstring& name, const std::vector<std::uint32_t>& tags,
                                          bool inBackground) {
        // The bag starts as null so that the second half of the result tells whether the call set
        // it. This matters because some failure codes come with a bag and others do not.
        IzySysPropertyBag4* bag = nullptr;
        const HRESULT result = expert->getItemProperties(
            name.c_str(), static_cast<std::uint32_t>(tags.size()), tags.data(), inBackground ? 1 : 0, &bag);
        if (bag)
            bag->Release();
        return {result, bag != nullptr};
    }

    // Reverse destruction makes the relocations the last of these to go and lets the sink outlive
    // the object that may refer to it.
    qxrelocations::testing::ScopedRelocations relocations;
    qxtest::DeviceTreeFixture tree;
    harness::RecordingSink sink;
    CQXComPtr<ExpertObject> object;
    IzySysExpert2* expert = nullptr;
};

TEST_F(ExpertTest, ARealBoardRefusesResetsAndDeletion) {
    const std::wstring board = boardName();
    ASSERT_FALSE(board.empty());
    std::int32_t result = 0;
    EXPECT_EQ(object->reset2(board.c_str(), 0, &result, nullptr), E_NOTIMPL);
    // A known board gets the invalid-mode answer for mode 1, while mode 0 is a valid mode that is
    // not implemented.
    EXPECT_EQ(object->reset2(board.c_str(), 1, &result, nullptr), ZYSYS_E_INVALID_MODE);
    std::wstring message;
    EXPECT_EQ(deleteItem(board, 0, &message), kNotDeletable);
    // Just the start is compared, because the expert's own report follows the translated text.
    EXPECT_EQ(message.substr(0, 6), L"Error.");
    EXPECT_EQ(boardName(), board);
}

TEST_F(ExpertTest, AnUnknownItemLeavesTheMessageUntouched) {
    std::int32_t result = 0;
    zySysBStr message = nullptr;
    // Mode 1 is invalid for a real board, yet the answer here is that the item was not found: the
    // item is looked up before the mode is judged.
    EXPECT_EQ(object->reset2(L"PCI:nothing", 1, &result, &message), ZYSYS_E_ITEM_NOT_FOUND);
    EXPECT_EQ(message, nullptr);
}

TEST_F(ExpertTest, ErrorTextsFollowTheLocale) {
    std::wstring message;
    EXPECT_EQ(deleteItem(L"nothing", 0, &message), ZYSYS_E_ITEM_NOT_FOUND) << "an unknown token";
    EXPECT_EQ(message.substr(0, 6), L"Error.");
    EXPECT_EQ(expert->setLocale(1036), S_OK);
    EXPECT_EQ(deleteItem(L"nothing", 0, &message), ZYSYS_E_ITEM_NOT_FOUND);
    EXPECT_EQ(message.substr(0, 7), L"Erreur.");
    // The call succeeds even though there are no texts for this locale, and the French ones chosen
    // by 1036 stay in use rather than the default coming back.
    EXPECT_EQ(expert->setLocale(1049), S_OK);
    EXPECT_EQ(deleteItem(L"nothing", 0, &message), ZYSYS_E_ITEM_NOT_FOUND);
    EXPECT_EQ(message.substr(0, 7), L"Erreur.") << "a language without texts changes nothing";
}

TEST_F(ExpertTest, ASimulatedItemIsDeletedOnlyInModesZeroToTwo) {
    const std::wstring simulated = createSimulated();
    // The name is a UUID in text form: 32 hexadecimal digits and 4 hyphens.
    ASSERT_EQ(simulated.size(), 36u);
    const std::string before = configurationFile();
    // The file text is compared after the refused mode and again after the query mode, so an
    // unwanted save that altered the text would be noticed.
    EXPECT_EQ(deleteItem(simulated, 3), ZYSYS_E_INVALID_MODE);
    EXPECT_EQ(configurationFile(), before);
    EXPECT_EQ(deleteItem(simulated, 0xFFFFFFFF), S_OK) << "only asks whether it could be deleted";
    EXPECT_EQ(configurationFile(), before);
    // The two items are the real board and the simulated one, which the query must leave in place.
    EXPECT_EQ(itemNames().size(), 2u);
    EXPECT_EQ(deleteItem(simulated, 0), S_OK);
    EXPECT_EQ(itemNames(), std::vector<std::wstring>{boardName()});
    EXPECT_EQ(configurationFile().find(std::string(simulated.begin(), simulated.end())), std::string::npos);
}

TEST_F(ExpertTest, EveryCreateThatSavedAnswersItsItemWhileAnotherProcessAddsAndDeletes) {
    ASSERT_EQ(itemNames().size(), 1u);
    std::atomic<bool> done{false};
    auto churning = std::async(std::launch::async, [&] {
        // The rounds go in blocks of four: 0 to 3 add SIM:elsewhere0 to SIM:elsewhere3 with
        // aliases A0 to A3, 4 to 7 delete them, and round 8 starts adding again. The file
        // therefore keeps changing between the expert's own saves.
        for (int round = 0; !done; ++round) {
            const std::string token = "SIM:elsewhere" + std::to_string(round % 4);
            changeEntryFromElsewhere(
                token, round % 8 < 4 ? R"({"alias":"A)" + std::to_string(round % 4) + R"(","simulated":true})"
                                     : std::string());
        }
    });
    for (int create = 0; create < 40; ++create) {
        IzySysPropertyBag4* item = nullptr;
        // Success has to come with the item's bag, even if the other writer changed the file
        // between the save and the moment the new item is looked up.
        ASSERT_EQ(object->createItem(simulatedBoardBag().get(), nullptr, &item), S_OK) << "create " << create;
        ASSERT_NE(item, nullptr);
        item->Release();
    }
    // The flag must be set before get, which waits for the loop to end. get also passes on an
    // exception thrown in the thread.
    done = true;
    churning.get();
}

TEST_F(ExpertTest, EachRefusalOfANewBoardAnswersAValidationFailureWithItsText) {
    // This board takes the alias PXI3Slot5, which the first refusal then asks for explicitly.
    const std::wstring first = createSimulated();
    const std::string fileBefore = configurationFile();
    struct Refusal {
        const char* name;
        std::function<void(const sysapicpp::PropertyBagHandle&)> spoil;
    };
    // Each case changes one property of a bag that is otherwise accepted, so the refusal can be
    // put down to that property. Sharing chassis and slot with the first board is no reason for
    // refusal in itself: the test above creates 40 boards from the same bag.
    const Refusal refusals[] = {
        {"alias in use", [](const auto& bag) { bag.setString(0x101F000, "PXI3Slot5"); }},
        {"vendor", [](const auto& bag) { bag.setString(0x1004000, "other maker"); }},
        {"model", [](const auto& bag) { bag.setString(0x1006000, "qx zedo-9999"); }},
        {"chassis", [](const auto& bag) { bag.setString(0x100A000, "rack3"); }},
        {"slot", [](const auto& bag) { bag.setInt32(0x100B000, 1); }},
        {"not simulated", [](const auto& bag) { bag.setBool(0x1009000, false); }},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.name);
        const CQXComPtr<IzySysPropertyBag4> bag = simulatedBoardBag();
        refusal.spoil(sysapicpp::PropertyBagHandle(bag.get()));
        IzySysPropertyBag4* item = nullptr;
        zySysBStr message = nullptr;
        EXPECT_EQ(object->createItem(bag.get(), &message, &item), ZYSYS_E_VALIDATION_VALUE);
        EXPECT_EQ(item, nullptr);
        EXPECT_EQ(harness::takeText(message).substr(0, 6), L"Error.");
    }
    EXPECT_EQ(configurationFile(), fileBefore) << "a refused board changes nothing";
    EXPECT_FALSE(first.empty());
}

TEST_F(ExpertTest, ARenameThatDisplacedAnotherProcesssBoardAnswersSuccess) {
    const std::wstring simulated = createSimulated();
    // The rename follows at once, without waiting for the directory watch to list the holder, so
    // it has to succeed whether or not this process has noticed the new entry.
    changeEntryFromElsewhere("SIM:holder", R"({"alias":"TAKEN","simulated":true})");
    std::int32_t otherRenamed = 0;
    zySysBStr otherName = nullptr;
    EXPECT_EQ(expert->renameItem(simulated.c_str(), L"TAKEN", 1, &otherRenamed, &otherName), S_OK);
    EXPECT_EQ(otherRenamed, 1);
    EXPECT_EQ(harness::takeText(otherName), L"SIM:holder");
    const qxjsonlh::OwnedNode document = qxjsonlh::parse(configurationFile());
    const cJSON* devices = cJSON_GetObjectItem(document.get(), "devices");
    const std::string token(simulated.begin(), simulated.end());
    EXPECT_STREQ(cJSON_GetObjectItem(cJSON_GetObjectItem(devices, token.c_str()), "alias")->valuestring,
                 "TAKEN");
    // The displaced board must have given up the alias in the file too; which alias it received is
    // left open here.
    EXPECT_STRNE(cJSON_GetObjectItem(cJSON_GetObjectItem(devices, "SIM:holder"), "alias")->valuestring,
                 "TAKEN");
}

// Two boards take the alias "Holder" from each other in turn while another thread reads their
// properties and a third makes saves fail now and then: no read sees a torn entry, and once saves work
// again the file and this process agree.
TEST_F(ExpertTest, PropertyReadsRunBesideDisplacingRenamesAndFailingSaves) {
    // Declared first, so it is destroyed after the futures below, whose destructors wait for their
    // threads. The guard inside FailingSaves alone would end while another thread might still be
    // writing.
    const IgnoredFileSizeSignal ignoredUntilEveryThreadHasJoined;
    const std::wstring boards[] = {createNamed(L"Holder"), createNamed(L"Mover")};
    ASSERT_FALSE(boards[0].empty() || boards[1].empty());
    std::atomic<bool> done{false};
    auto reading = std::async(std::launch::async, [&] {
        for (std::size_t read = 0; !done; ++read)
            EXPECT_FALSE(aliasOf(boards[read % 2]).empty());
    });
    auto failing = std::async(std::launch::async, [&] {
        while (!done) {
            {
                // Saves fail for about 3 ms and then work for about 5 ms, so the renames meet both
                // states in a single run.
                const FailingSaves saves;
                std::this_thread::sleep_for(3ms);
            }
            std::this_thread::sleep_for(5ms);
        }
    });
    const auto end = std::chrono::steady_clock::now() + stressDuration();
    std::size_t saved = 0;
    std::size_t refused = 0;
    for (std::size_t rename = 0; std::chrono::steady_clock::now() < end; ++rename) {
        // Round 0 asks for the alias boards[0] already has, round 1 lets boards[1] take it, round
        // 2 gives it back. After a refused round the next board may still be the holder, and the
        // rename must cope with that as well.
        const HRESULT result = renameDisplacing(boards[rename % 2], L"Holder").first;
        // A failed save shows as E_FAIL; any other failure code would mean that the concurrency
        // upset the rename itself.
        EXPECT_TRUE(result == S_OK || result == E_FAIL) << std::hex << result;
        (result == S_OK ? saved : refused) += 1;
    }
    done = true;
    // Both threads are joined before the comparisons, which also guarantees that the file-size
    // limit is back to normal.
    reading.get();
    failing.get();
    // Without at least one success and one failure the run would not have exercised the mix it is
    // meant to test.
    EXPECT_GT(saved, 0u);
    EXPECT_GT(refused, 0u);
    // If the last rename was refused, the expert must have gone back to the aliases in the file,
    // or the two readings would differ.
    for (const std::wstring& board : boards)
        EXPECT_EQ(aliasOf(board), fileAliasOf(std::string(board.begin(), board.end())));
    EXPECT_NE(aliasOf(boards[0]), aliasOf(boards[1]));
}

TEST_F(ExpertTest, ADisplacingRenameWhoseSaveFailsChangesNothing) {
    const std::wstring holder = createNamed(L"Holder");
    const std::wstring mover = createNamed(L"Mover");
    const std::string before = configurationFile();
    {
        // The inner scope restores the limit before the checks, because the later create has to be
        // able to save.
        const FailingSaves saves;
        EXPECT_EQ(renameDisplacing(mover, L"Holder").first, E_FAIL);
    }
    EXPECT_EQ(configurationFile(), before);
    EXPECT_EQ(aliasOf(holder), L"Holder");
    EXPECT_EQ(aliasOf(mover), L"Mover");
    // An unrelated create forces a successful save. Had the failed rename left changed aliases in
    // memory, this save could carry them into the file, and the two checks that follow would see
    // them.
    createNamed(L"Unrelated");
    EXPECT_EQ(fileAliasOf(std::string(holder.begin(), holder.end())), L"Holder") << "the next save";
    EXPECT_EQ(fileAliasOf(std::string(mover.begin(), mover.end())), L"Mover");
}

// Another tool wrote two aliases that differ only in letter case; the board of the second takes its own
// alias, displacing the first.
TEST_F(ExpertTest, ARenameThatOnlyDisplacesAnotherBoardIsSaved) {
    createNamed(L"First");
    changeEntryFromElsewhere("SIM:a", R"({"alias":"Target","simulated":true})");
    changeEntryFromElsewhere("SIM:b", R"({"alias":"target","simulated":true})");
    // A save by this process, so that the rename starts from what this process made of the file.
    createNamed(L"Second");
    // The rename addresses SIM:b by name, so the test waits until this process lists it. Ten
    // seconds is an upper limit; the wait ends as soon as the name appears.
    ASSERT_TRUE(listedWithin(L"SIM:b", std::chrono::seconds(10)));
    // SIM:b already has exactly this alias, so its own entry does not change. The only difference
    // to save is the new alias of SIM:a, whose "Target" matches when case is ignored and becomes
    // "Target_1".
    EXPECT_EQ(renameDisplacing(L"SIM:b", L"target"), std::make_pair(S_OK, std::wstring(L"SIM:a")));
    EXPECT_EQ(aliasOf(L"SIM:a"), L"Target_1");
    EXPECT_EQ(fileAliasOf("SIM:a"), L"Target_1");
    EXPECT_EQ(fileAliasOf("SIM:b"), L"target");
}

TEST_F(ExpertTest, GetItemPropertiesTellsHowManyRequestedTagsTheBagHolds) {
    const std::wstring simulated = createSimulated();
    IzySysPropertyBag4* bag = nullptr;
    const std::uint32_t unused = 0;
    // Asking for zero tags still succeeds and hands out a bag.
    EXPECT_EQ(expert->getItemProperties(simulated.c_str(), 0, &unused, 0, &bag), S_OK);
    ASSERT_NE(bag, nullptr);
    bag->Release();
    // The three answers follow the number of tags held: none of one is an error, one of two is
    // S_FALSE, one of one is S_OK. A bag is handed out in all three cases, even with the error
    // code.
    EXPECT_EQ(propertiesOf(simulated, {kNeverHeld}, false), std::make_pair(ZYSYS_E_PROPERTY_NOT_FOUND, true));
    EXPECT_EQ(propertiesOf(simulated, {0x1009000, kNeverHeld}, false), std::make_pair(S_FALSE, true));
    EXPECT_EQ(propertiesOf(simulated, {0x1009000}, false), std::make_pair(S_OK, true));
}

TEST_F(ExpertTest, ABackgroundRefreshAnswersPendingThenReportsTheItemChanged) {
    const std::wstring board = boardName();
    // The sink is registered before the request, so that a refresh that finishes quickly is still
    // recorded.
    ASSERT_EQ(object->setNotificationSink(&sink), S_OK);
    // A pending answer comes without a bag, unlike the property-not-found answer.
    EXPECT_EQ(propertiesOf(board, {kSensorReading}, true), std::make_pair(ZYSYS_E_REFRESH_PENDING, false));
    const auto changedBoard = [&] {
        std::size_t count = 0;
        for (const harness::RecordingSink::Notification& notification : sink.notifications())
            count += notification.changeType == 3 && notification.names == std::vector<std::wstring>{board};
        return count;
    };
    // Polling stops at the first match or after 500 waits of 10 ms, about 5 seconds.
    for (int attempt = 0; attempt < 500 && changedBoard() == 0; ++attempt)
        std::this_thread::sleep_for(10ms);
    EXPECT_EQ(changedBoard(), 1u);
    // After the refresh the value can be read directly, without asking for background work.
    EXPECT_EQ(propertiesOf(board, {kSensorReading}, false), std::make_pair(S_OK, true));
    EXPECT_EQ(object->setNotificationSink(nullptr), S_OK);
}

TEST_F(ExpertTest, NullBagsAnswerAsTheServiceExpects) {
    const std::wstring board = boardName();
    std::int32_t result = 0;
    IzySysEnumPropertyTag* accepted = nullptr;
    EXPECT_EQ(expert->setItemProperties(board.c_str(), nullptr, &result), E_UNEXPECTED);
    EXPECT_EQ(expert->checkItemProperties(board.c_str(), nullptr, &accepted, nullptr), E_POINTER);
    EXPECT_EQ(object->checkNewItem(nullptr, &accepted, nullptr), E_POINTER);
}

TEST_F(ExpertTest, CheckingAnUnmodifiedBagAcceptsNothing) {
    const CQXComPtr<IzySysPropertyBag4> bag = CzyDynamicPropertyBag::create();
    IzySysEnumPropertyTag* accepted = nullptr;
    // An empty bag has nothing to accept, which is answered with S_FALSE and no enumerator rather
    // than an empty one.
    EXPECT_EQ(expert->checkItemProperties(boardName().c_str(), bag.get(), &accepted, nullptr), S_FALSE);
    EXPECT_EQ(accepted, nullptr);
}

TEST_F(ExpertTest, NoFirmwareRequestIsSupported) {
    const std::wstring board = boardName();
    harness::FirmwareImage image(1024);
    std::int32_t value = 0;
    zySysBStr text = nullptr;
    EXPECT_EQ(object->updateFirmwareFromImage(board.c_str(), L"a", 0, L"b", &image), E_NOTIMPL);
    EXPECT_EQ(object->updateFirmwareToVersion(board.c_str(), L"a", 0, L"1.0"), E_NOTIMPL);
    EXPECT_EQ(object->updateFirmware(board.c_str(), 0, 1, &text), E_NOTIMPL);
    EXPECT_EQ(object->firmwareRequest4(board.c_str(), L"a"), E_NOTIMPL);
    EXPECT_EQ(object->firmwareRequest5(board.c_str(), &value, nullptr, nullptr), E_NOTIMPL);
    // A count of 1 shows that the refused update kept no reference to the image.
    EXPECT_EQ(image.references(), 1u);
}

TEST(ExpertImplementationTest, MapsDriverStatusesToHResults) {
    // Statuses are written as unsigned hexadecimal and cast, since the driver's codes are negative
    // 32-bit numbers. Several statuses share one result, and some map to the general failure
    // 0x80004005. The last row shows that a positive status such as 1 is a failure too; of the
    // values listed, only 0 gives success.
    const struct {
        std::int32_t status;
        std::uint32_t result;
    } cases[] = {
        {0, 0},
        {static_cast<std::int32_t>(0xBFFA9021), 0x80040370},
        {static_cast<std::int32_t>(0xBFFA905E), 0x8004037A},
        {static_cast<std::int32_t>(0xBFFA9061), 0x8004037A},
        {static_cast<std::int32_t>(0xBFFA9062), 0x80004005},
        {static_cast<std::int32_t>(0xBFFA9085), 0x8004037A},
        {static_cast<std::int32_t>(0xBFFA9172), 0x8004037A},
        {static_cast<std::int32_t>(0xBFFA9116), 0x8004038E},
        {static_cast<std::int32_t>(0xBFFA917A), 0x8004037B},
        {static_cast<std::int32_t>(0xBFFA917C), 0x8004038F},
        {static_cast<std::int32_t>(0xBFFA917F), 0x80040375},
        {static_cast<std::int32_t>(0xBFFA9186), 0x80004005},
        {static_cast<std::int32_t>(0xBFFA9187), 0x80040371},
        {static_cast<std::int32_t>(0xBFFA9188), 0x80040376},
        {-52006, 0x80040375},
        {-52027, 0x80040382},
        {-52020, 0x80040383},
        {-52010, 0x80040383},
        {-52009, 0x80040383},
        {-52005, 0x80004005},
        {-52002, 0x80004001},
        {-52000, 0x8007000E},
        {1, 0x80004005},
    };
    // Results are compared as unsigned values and the status is printed in hexadecimal, so a
    // failing row can be found in the table by its code.
    for (const auto& entry : cases)
        EXPECT_EQ(static_cast<std::uint32_t>(ExpertImplementation::hresultOfStatus(entry.status)),
                  entry.result)
            << std::hex << entry.status;
}

TEST(ExpertImplementationTest, ItemNamesAndTokensConvertBothWays) {
    EXPECT_EQ(tokenFromItemName("PCI:VEN_1AB0&REV_02-0000:05:00.0"), "PCI:VEN_1AB0&REV_02/0000:05:00.0");
    // Only the first hyphen after the prefix turns into a slash: "a-b-c" becomes "a/b-c". A UUID
    // has hyphens but no such prefix, so it stays as it is.
    EXPECT_EQ(tokenFromItemName("USB:a-b-c"), "USB:a/b-c");
    EXPECT_EQ(tokenFromItemName("0b8e1c5a-1f0e-4c7a-9d55-3a2b1c0d9e8f"),
              "0b8e1c5a-1f0e-4c7a-9d55-3a2b1c0d9e8f");
}

}  // namespace
}  // namespace qxjsonconfig_sae
