// The configuration plug-in as the system-configuration service uses it: loaded by file name and driven
// through its one export and the expert interfaces. No board is present; items are simulated boards.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "platform/qxsysapi/testing/QxSysApiTesting.h"
#include "tests/config-plugin/support/InstalledPluginFixture.h"

namespace qx6634_sae {
namespace {

using namespace std::chrono_literals;
using namespace qxsysapi::testing;

// Serves twice: as the identity the expert must report, and as an interface id it must refuse,
// since a class id names no interface.
constexpr GUID kClassId = {0xCB8016E6, 0x8AB5, 0x4EB7, {0x81, 0x3A, 0xEE, 0x06, 0xAC, 0x21, 0x1B, 0xC7}};
constexpr std::uint32_t kSimulatedTag = 0x1009000;
// A tag the simulated items do not hold, for asking after a missing property alone or beside one
// that is present.
constexpr std::uint32_t kNeverHeld = 0x1FFF000;
// The smallest description these tests create an item from. Model and chassis are in lower case,
// so a successful creation also shows that their case does not matter.
const std::vector<Property> kSimulatedBoard = {{kSimulatedTag, true},
                                               {0x1004000, std::wstring(L"HALVARD")},
                                               {0x1006000, std::wstring(L"qx zedo-6634 (2ch)")},
                                               {0x100A000, std::wstring(L"pxi3")},
                                               {0x100B000, std::int32_t{5}}};

// The simulated board's properties with one replaced, or removed when `value` is empty.
std::vector<Property> simulatedBoardWith(std::uint32_t tag, std::optional<PropertyValue> value) {
    std::vector<Property> properties;
    for (const Property& property : kSimulatedBoard)
        if (property.tag != tag)
            properties.push_back(property);
    // The replacement goes to the end, so the order of properties differs from the base board. A
    // tag the base board lacks, such as the alias 0x101F000, is simply added.
    if (value)
        properties.push_back({tag, *value});
    return properties;
}

// Builds the last line of an English error text. The number comes from the catalogue, so the
// expected texts follow a changed code by themselves.
std::wstring driverCode(const qxerr::CatalogueEntry& entry) {
    return L"Error reported by the instrument driver: " + std::to_wstring(entry.code);
}

// The plug-in's threads, which carry its component name; a sanitizer's own threads do not count.
std::multiset<std::string> threadsNow() {
    // Several threads bear the same name, so a set would lose their number; the multiset keeps one
    // entry per thread.
    std::multiset<std::string> plugin;
    for (const std::string& name : threadNames())
        if (name.rfind("qx6634_sae", 0) == 0)
            plugin.insert(name);
    return plugin;
}

std::multiset<std::string> startedSince(const std::multiset<std::string>& before) {
    std::multiset<std::string> started;
    const std::multiset<std::string> now = threadsNow();
    // Both ranges must be sorted, which a multiset guarantees. The difference respects counts: a
    // name found once before and three times now appears twice in the result.
    std::set_difference(now.begin(), now.end(), before.begin(), before.end(),
                        std::inserter(started, started.end()));
    return started;
}

// Gives each test a fresh expert session on the installed plug-in and an empty store, and checks
// at the end that the references are balanced. The helpers wrap the interface calls, release what
// they receive and return plain values, so a test that calls an interface directly has to do its
// own releasing.
class SystemAPIExpertLibrary : public qxtest::InstalledPluginFixture {
protected:
    // The session member already exists when this body runs, but no item operation has happened
    // yet. Without the removal, items stored by an earlier test would show up in the name lists
    // and in the count of enumerated bags.
    SystemAPIExpertLibrary() { std::filesystem::remove(store()); }
    // A reference that a test or the plug-in forgot to release shows up here rather than in the
    // test's own expectations. The sink's remaining count of 1 is the fixture's own, so the
    // plug-in must have given back any it took.
    ~SystemAPIExpertLibrary() override {
        EXPECT_EQ(session.finish(), 0u) << "the last Release destroys the expert object";
        EXPECT_EQ(sink.references(), 1u);
    }

    // The result of a creation and its text.
    std::pair<HRESULT, std::wstring> create(const std::vector<Property>& properties) {
        IzySysPropertyBag4* bag = createBag(properties);
        IzySysPropertyBag4* item = nullptr;
        zySysBStr message = nullptr;
        // The bag is released right after the call whatever its result, and the item only if one
        // was given, so refused creations can go through the same helper.
        const HRESULT result = session.createDelete->createItem(bag, &message, &item);
        bag->Release();
        if (item)
            item->Release();
        return {result, takeText(message)};
    }
    std::wstring createSimulatedItem() {
        EXPECT_EQ(create(kSimulatedBoard).first, S_OK);
        IzySysEnumStringList* names = nullptr;
        EXPECT_EQ(session.expert->getItemNames(&names), S_OK);
        const std::vector<std::wstring> all = takeNames(names);
        // The store was emptied for this test, so the first name is that of the item just made. If
        // the creation failed, the empty string avoids reading the front of an empty list and
        // leaves the failure to the expectations.
        return all.empty() ? std::wstring() : all.front();
    }
    std::pair<HRESULT, bool> propertiesOf(const std::wstring& name, const std::vector<std::uint32_t>& tags) {
        // The data pointer of an empty vector may be null. Passing the address of this number
        // instead keeps the case of zero tags apart from that of a null argument.
        const std::uint32_t unused = 0;
        IzySysPropertyBag4* bag = nullptr;
        const HRESULT result =
            session.expert->getItemProperties(name.c_str(), static_cast<std::uint32_t>(tags.size()),
                                              tags.empty() ? &unused : tags.data(), 0, &bag);
        if (bag)
            bag->Release();
        // The flag tells whether a bag was handed out at all, because the calls can give one
        // together with a failure code.
        return {result, bag != nullptr};
    }
    std::wstring deleteMessage(const wchar_t* name) {
        std::int32_t result = 0;
        zySysBStr message = nullptr;
        // Meant for names that match no item; the expectation inside fails if the deletion gives
        // another result.
        EXPECT_EQ(session.createDelete->deleteItem(name, 0, &result, &message), ZYSYS_E_ITEM_NOT_FOUND);
        return takeText(message);
    }

    // Declared before the session and therefore destroyed after it, so the sink is still alive
    // while the session is torn down.
    RecordingSink sink;
    ExpertSession session{library};
};

TEST_F(SystemAPIExpertLibrary, TheExportAndTheInterfaceMapAnswerAsTheServiceExpects) {
    EXPECT_EQ(library.create(nullptr), E_POINTER);
    const struct {
        const GUID* iid;
        IUnknown* expected;
    } interfaces[] = {
        {&IID_IUnknown, session.expert},
        {&IID_IzySysExpertInfo, session.expert},
        {&IID_IzySysExpert, session.expert},
        {&IID_IzySysExpert2, session.expert},
        {&IID_IzySysExpertPlugPlay, session.plugPlay},
        {&IID_IzySysExpertDiagnostic, session.diagnostic},
        {&IID_IzySysExpertDiagnostic2, session.diagnostic},
        {&IID_IzySysExpertCreateDelete, session.createDelete},
        {&IID_IzySysExpertFirmware, session.firmware},
    };
    // Asks through the firmware interface, so each answer has to cross from one interface to
    // another. Comparing pointers checks that the versions of an interface share one pointer and
    // that IUnknown is the same whichever interface is asked, as COM requires. Each answer carries
    // a reference, which has to be released for the final count to reach 0.
    for (const auto& entry : interfaces) {
        void* answered = nullptr;
        EXPECT_EQ(session.firmware->QueryInterface(*entry.iid, &answered), S_OK);
        EXPECT_EQ(answered, entry.expected);
        if (answered)
            static_cast<IUnknown*>(answered)->Release();
    }
    // Starts out non-null, so the check below proves that a refused query clears the pointer
    // instead of leaving it alone.
    void* unknown = &unknown;
    EXPECT_EQ(session.expert->QueryInterface(kClassId, &unknown), E_NOINTERFACE);
    EXPECT_EQ(unknown, nullptr);
}

TEST_F(SystemAPIExpertLibrary, StartsItsThreadsOnTheFirstItemOperationAndStopsThemAtShutdown) {
    // Taken before the first call, so that plug-in threads already running do not count as started
    // by this test.
    const std::multiset<std::string> before = threadsNow();
    GUID classId{};
    zySysBStr name = nullptr;
    zySysBStr version = nullptr;
    EXPECT_EQ(session.expert->getClassId(&classId), S_OK);
    EXPECT_EQ(classId, kClassId);
    EXPECT_EQ(session.expert->getName(&name), S_OK);
    EXPECT_EQ(takeText(name), L"qxfgen6634");
    EXPECT_EQ(session.expert->getVersion(&version), S_OK);
    EXPECT_EQ(takeText(version), L"23.0");
    EXPECT_EQ(session.expert->setLocale(1036), S_OK);
    EXPECT_TRUE(startedSince(before).empty()) << "identity and locale need no real expert";

    IzySysEnumStringList* names = nullptr;
    // With no items the answer is S_FALSE and no list, so a caller cannot rely on a success code
    // for a usable pointer. Even this empty answer needs the real expert, whose threads are
    // checked next.
    EXPECT_EQ(session.expert->getItemNames(&names), S_FALSE);
    EXPECT_EQ(names, nullptr);
    // Linux keeps 15 characters of a thread name, so the longer ones appear cut off, as in
    // "qx6634_sae::Wor". Seven threads are expected, and the count per name matters as well.
    EXPECT_EQ(startedSince(before),
              (std::multiset<std::string>{"qx6634_sae::Wor", "qx6634_sae::Wor", "qx6634_sae::Wor",
                                          "qx6634_sae", "qx6634_sae", "qx6634_sae::nQX", "qx6634_sae::nQX"}));
    // The threads must have ended by the time shutdown returns, because the next line looks at
    // once and does not wait.
    EXPECT_EQ(session.expert->shutdown(), S_OK);
    EXPECT_TRUE(startedSince(before).empty());
}

TEST_F(SystemAPIExpertLibrary, DrivesASimulatedItemThroughTheInterfaces) {
    ASSERT_EQ(session.plugPlay->setNotificationSink(&sink), S_OK);
    // One reference is the fixture's and the second is held by the plug-in while the sink is
    // registered.
    EXPECT_EQ(sink.references(), 2u);
    const std::wstring item = createSimulatedItem();
    ASSERT_EQ(item.size(), 36u);
    // The notification may arrive after the creation has returned, hence the wait of up to five
    // seconds. It is an assertion because the lines below index the first notification.
    ASSERT_TRUE(sink.waitFor(1, 5s));
    EXPECT_EQ(sink.notifications()[0].changeType, 1u);
    EXPECT_EQ(sink.notifications()[0].names, std::vector<std::wstring>{item});
    EXPECT_EQ(sink.notifications()[0].expert, session.expert);

    RecordingCollection collection;
    EXPECT_EQ(session.expert->enumerateItems(&collection), S_OK);
    EXPECT_EQ(collection.bags().size(), 1u);

    // Three outcomes, each with a bag: no tags asked for is plain success, a request where nothing
    // was found is an error, and one where a part was found is S_FALSE.
    EXPECT_EQ(propertiesOf(item, {}), std::make_pair(S_OK, true));
    EXPECT_EQ(propertiesOf(item, {kNeverHeld}), std::make_pair(ZYSYS_E_PROPERTY_NOT_FOUND, true));
    EXPECT_EQ(propertiesOf(item, {kSimulatedTag, kNeverHeld}), std::make_pair(S_FALSE, true));

    std::int32_t result = 0;
    IzySysEnumPropertyTag* accepted = nullptr;
    // The same null bag gives different codes: setting answers E_UNEXPECTED, while the check,
    // which also lacks its last output pointer, answers E_POINTER.
    EXPECT_EQ(session.expert->setItemProperties(item.c_str(), nullptr, &result), E_UNEXPECTED);
    EXPECT_EQ(session.expert->checkItemProperties(item.c_str(), nullptr, &accepted, nullptr), E_POINTER);

    FirmwareImage image(4096);
    EXPECT_EQ(session.firmware->updateFirmwareFromImage(item.c_str(), L"a", 1, L"b", &image), E_NOTIMPL);
    // The refused update must not keep the image; its count is back at the one reference held
    // here.
    EXPECT_EQ(image.references(), 1u);
    // Null withdraws the sink, after which the plug-in should hold no reference to it.
    EXPECT_EQ(session.plugPlay->setNotificationSink(nullptr), S_OK);
}

TEST_F(SystemAPIExpertLibrary, ErrorTextsAreSentencesWithTheirDetailInTheLocalesLanguage) {
    // The sentence and its token stay in English under the French locale too; in these texts only
    // the line with the driver's code changes language.
    const std::wstring sentence = L"The configuration has no entry for the board.\n\nToken: nothing\n";
    EXPECT_EQ(deleteMessage(L"nothing"), sentence + L"Error reported by the instrument driver: -1074097793");
    EXPECT_EQ(session.expert->setLocale(1036), S_OK);
    const std::wstring french = sentence + L"Erreur signal\u00e9e par le driver d'instruments: -1074097793";
    EXPECT_EQ(deleteMessage(L"nothing"), french);
    // The locale before this one was 1036, so keeping the last language means that the text stays
    // French.
    EXPECT_EQ(session.expert->setLocale(1049), S_OK);
    EXPECT_EQ(deleteMessage(L"nothing"), french) << "a locale without a language keeps the last one";
}

// Refusals that once answered their code alone, and an alias no JSON reader takes.
TEST_F(SystemAPIExpertLibrary, RefusalsAnswerTheirCodeWithASentenceNamingWhatWasGiven) {
    // A real item is needed so that the refusal below comes from the mode 3 and not from an
    // unknown name.
    const std::wstring item = createSimulatedItem();
    std::int32_t result = 0;
    zySysBStr message = nullptr;
    EXPECT_EQ(session.createDelete->deleteItem(item.c_str(), 3, &result, &message), ZYSYS_E_INVALID_MODE);
    EXPECT_EQ(
        takeText(message),
        L"The mode given is not one in which a board can be removed: use 0, 1 or 2, or -1 to ask whether "
        L"it could be.\n\nInvalid Value: 3\n" +
            driverCode(qxerr::catalogue::kErrorDeleteModeInvalid));
    // Each bag differs from the valid board in one property, so that property alone can cause the
    // refusal. The chassis number 2147483648 is one above the largest signed 32-bit value,
    // 2147483647. Positions of invalid characters count from 0, so the surrogate after the "a" is
    // at 1. The value 0x110000 fits in one wchar_t because that type has 32 bits on Linux.
    const struct {
        const char* name;
        std::vector<Property> bag;
        HRESULT result;
        std::wstring text;
    } refusals[] = {
        {"no model", simulatedBoardWith(0x1006000, std::nullopt), ZYSYS_E_PROPERTY_NOT_FOUND,
         L"The description of the new board lacks a property every new board needs.\n\n"
         L"Unspecified Property: model name (0x1006000)\n" +
             driverCode(qxerr::catalogue::kErrorNewBoardPropertyMissing)},
        {"a chassis number beyond 32 bits", simulatedBoardWith(0x100A000, std::wstring(L"PXI2147483648")),
         E_FAIL,
         L"The chassis number given for the new board does not fit a signed 32-bit number.\n\n"
         L"Invalid Value: PXI2147483648\n" +
             driverCode(qxerr::catalogue::kErrorNewBoardChassisNumberTooLarge)},
        {"an alias with a lone surrogate",
         simulatedBoardWith(0x101F000, std::wstring(L"a") + wchar_t{0xD800}),
         static_cast<HRESULT>(0x8004037A),
         L"The name holds a character that is not allowed.\n\nPosition of Invalid Character: 1\n"
         L"Invalid String: a" +
             std::wstring(1, wchar_t{0xD800}) + L"\n" +
             driverCode(qxerr::catalogue::kErrorInvalidCharInString)},
        {"an alias above U+10FFFF", simulatedBoardWith(0x101F000, std::wstring(1, wchar_t{0x110000})),
         static_cast<HRESULT>(0x8004037A),
         L"The name holds a character that is not allowed.\n\nPosition of Invalid Character: 0\n"
         L"Invalid String: " +
             std::wstring(1, wchar_t{0x110000}) + L"\n" +
             driverCode(qxerr::catalogue::kErrorInvalidCharInString)},
    };
    for (const auto& refusal : refusals)
        EXPECT_EQ(create(refusal.bag), std::make_pair(refusal.result, refusal.text)) << refusal.name;
    // Renaming takes another path to the alias than creation does, so it is checked as well, here
    // with a surrogate from the other half of the range.
    const std::wstring alias = std::wstring(L"b") + wchar_t{0xDFFF};
    std::int32_t otherRenamed = 0;
    zySysBStr otherName = nullptr;
    EXPECT_EQ(session.expert->renameItem(item.c_str(), alias.c_str(), 1, &otherRenamed, &otherName),
              static_cast<HRESULT>(0x8004037A));
    takeText(otherName);
    std::stringstream text;
    text << std::ifstream(store()).rdbuf();
    // A surrogate written out as three UTF-8 style bytes would begin with 0xED. That byte cannot
    // occur as a continuation byte, so finding none rules out a stored surrogate.
    EXPECT_EQ(text.str().find('\xED'), std::string::npos) << "the store holds no surrogate";
}

// A value of another type keeps the service's code, with a sentence as a missing property has.
TEST_F(SystemAPIExpertLibrary, APropertyOfAnotherTypeIsRefusedNamingThePropertyAndBothTypes) {
    // One row per property of a new board, each with a value of a type it does not take. The text
    // must name the property with its tag, and both types.
    const struct {
        std::uint32_t tag;
        PropertyValue value;
        const wchar_t* property;
        const wchar_t* expected;
        const wchar_t* given;
    } mistyped[] = {
        {kSimulatedTag, std::wstring(L"1"), L"simulated (0x1009000)", L"boolean", L"string"},
        {0x1004000, std::int32_t{1}, L"vendor name (0x1004000)", L"string", L"int32"},
        {0x1006000, std::int32_t{6634}, L"model name (0x1006000)", L"string", L"int32"},
        {0x100A000, true, L"chassis name (0x100A000)", L"string", L"boolean"},
        {0x100B000, std::wstring(L"5"), L"slot number (0x100B000)", L"int32", L"string"},
        {0x101F000, std::int32_t{7}, L"user alias (0x101F000)", L"string", L"int32"},
    };
    for (const auto& property : mistyped) {
        const std::wstring text =
            L"A property in the description of the new board holds a value of another type than the "
            L"property takes.\n\nProperty: " +
            std::wstring(property.property) + L"\nExpected Type: " + property.expected + L"\nGiven Type: " +
            property.given + L"\n" + driverCode(qxerr::catalogue::kErrorNewBoardPropertyWrongType);
        const std::vector<Property> board = simulatedBoardWith(property.tag, property.value);
        EXPECT_EQ(create(board), std::make_pair(ZYSYS_E_PROPERTY_TYPE_MISMATCH, text));
        IzySysPropertyBag4* bag = createBag(board);
        IzySysEnumPropertyTag* accepted = nullptr;
        zySysBStr message = nullptr;
        // The check made in advance must agree with the creation in both code and text, so a
        // caller learns the same reason from either.
        EXPECT_EQ(session.createDelete->checkNewItem(bag, &accepted, &message),
                  ZYSYS_E_PROPERTY_TYPE_MISMATCH);
        EXPECT_EQ(takeText(message), text);
        if (accepted)
            accepted->Release();
        bag->Release();
    }
}

TEST_F(SystemAPIExpertLibrary, ARefusedNewBoardAnswersASentenceNamingWhatWasGiven) {
    // The same board as the simulated one except for its model, which has the family's form but an
    // unknown number.
    IzySysPropertyBag4* bag = createBag({{kSimulatedTag, true},
                                         {0x1004000, std::wstring(L"HALVARD")},
                                         {0x1006000, std::wstring(L"qx zedo-9999")},
                                         {0x100A000, std::wstring(L"pxi3")},
                                         {0x100B000, std::int32_t{5}}});
    IzySysPropertyBag4* item = nullptr;
    zySysBStr message = nullptr;
    EXPECT_EQ(session.createDelete->createItem(bag, &message, &item), ZYSYS_E_VALIDATION_VALUE);
    bag->Release();
    EXPECT_EQ(item, nullptr);
    // The model is quoted in the spelling it was given in, although the lookup ignores case.
    EXPECT_EQ(takeText(message),
              L"The model given for the new board is not one of this board family's models.\n\n"
              L"Invalid Value: qx zedo-9999\nError reported by the instrument driver: " +
                  std::to_wstring(qxerr::catalogue::kErrorNewBoardModelUnknown.code));
}

}  // namespace
}  // namespace qx6634_sae
