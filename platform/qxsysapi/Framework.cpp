/*
 * Implements the framework interfaces on top of the shared service state. Each operation is
 * recorded, and a test may then inject a fault that ends it at once. Item listing, searching and
 * lookup are computed from the configured boards, handler registration is stored in the state, and
 * property bags are created directly. The other operations are scripted: a reply stored for the
 * interface and slot supplies the result code and the output values, and without a reply they
 * answer E_NOTIMPL.
 */
#include "platform/qxsysapi/Framework.h"

#include <algorithm>
#include <new>

#include "platform/qxsysapi/BStr.h"
#include "platform/qxsysapi/Enumerator.h"
#include "platform/qxsysapi/FixtureBoards.h"
#include "platform/qxsysapi/PropertyBag.h"
#include "platform/qxsysapi/ServiceState.h"

namespace qxsysapi::detail {

using testing::FixtureBoard;
using testing::Interface;

// Fills the out parameters of a scripted operation in parameter order.
class ReplyWriter {
public:
    // Keeps only a reference, so the reply must outlive the writer.
    explicit ReplyWriter(const testing::Reply& reply) : reply_(reply) {}

    // Texts are used up in the order of the calls. A null out parameter uses up none: with the
    // texts "a" and "b", a null first parameter leaves "a" for the second. Once the texts run out,
    // the output is null.
    void text(zySysBStr* out) {
        if (!out)
            return;
        *out = nullptr;
        if (nextText_ < reply_.texts.size())
            writeBStr(out, reply_.texts[nextText_++]);
    }
    // The scripted value is narrowed to the parameter's type; when no number is left, the output
    // becomes zero.
    template <class T>
    void number(T* out) {
        if (!out)
            return;
        *out = nextNumber_ < reply_.numbers.size() ? static_cast<T>(reply_.numbers[nextNumber_++]) : T{};
    }
    // Creates a new bag whose reference belongs to the caller. Null means that no item is left or
    // that memory ran out.
    void item(IUnknown** out) {
        if (!out)
            return;
        *out = nextItem_ < reply_.items.size() ? createItemBag(reply_.items[nextItem_++]) : nullptr;
    }
    // The remaining items as an enumerator; none gives null.
    void items(IzySysEnumUnknown** out);

private:
    const testing::Reply& reply_;
    // Each kind has its own position, so only the order among texts, among numbers and among items
    // matters, not how the kinds are mixed.
    std::size_t nextText_ = 0;
    std::size_t nextNumber_ = 0;
    std::size_t nextItem_ = 0;
};

namespace {

constexpr wchar_t kLocalSystem[] = L"//localhost/";

// The experts a target names; none when it does not name the local system.
std::optional<std::vector<std::wstring>> expertsNamedBy(const wchar_t* target) {
    const std::wstring text = textOf(target);
    const std::wstring prefix = kLocalSystem;
    // A null target has become an empty text by now and is refused here, like any other text
    // without the prefix.
    if (text.compare(0, prefix.size(), prefix) != 0)
        return std::nullopt;
    std::vector<std::wstring> experts;
    std::size_t start = prefix.size();
    // The prefix has 12 characters. For "//localhost/a,b", start 12 finds the comma at 13 and
    // gives "a"; start 14 finds none, uses the size 15 and gives "b"; start 16 ends the loop.
    // Because the test is <=, a target that is only the prefix gives one empty name, not an empty
    // list.
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(L',', start), text.size());
        experts.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    return experts;
}

// One shared expert is enough. Names are compared exactly, including case.
bool listedUnder(const FixtureBoard& board, const std::vector<std::wstring>& experts) {
    for (const testing::ExpertEntry& entry : expertsOf(board))
        if (std::find(experts.begin(), experts.end(), entry.expertName) != experts.end())
            return true;
    return false;
}

// Compares against the same values an item bag would carry, so a filter can use derived tags as
// well as explicit properties. Each filter tag must be present with an equal value; an empty
// filter accepts every board.
bool matches(const FixtureBoard& board, const PropertyMap& filter) {
    const PropertyMap values = propertiesOf(board);
    for (const auto& [tag, value] : filter) {
        const auto found = values.find(tag);
        if (found == values.end() || !(found->second == value))
            return false;
    }
    return true;
}

// Boards listed under the target's experts that satisfy the filter.
HRESULT boardsFor(const wchar_t* target, const PropertyMap& filter, std::vector<FixtureBoard>& found) {
    // An unusable target is an error, while a valid target that matches no board gives S_OK and
    // adds nothing to found.
    const auto experts = expertsNamedBy(target);
    if (!experts)
        return E_INVALIDARG;
    for (const FixtureBoard& board : ServiceState::instance().boards())
        if (listedUnder(board, *experts) && matches(board, filter))
            found.push_back(board);
    return S_OK;
}

// S_FALSE and no enumerator when there is nothing to hand out.
HRESULT handOutItems(const std::vector<FixtureBoard>& boards, IzySysEnumUnknown** out) {
    if (!out)
        return E_POINTER;
    *out = nullptr;
    // S_FALSE is not negative, so callers that test for result < 0 treat an empty listing as a
    // success.
    if (boards.empty())
        return S_FALSE;
    std::vector<Ref<IUnknown>> bags;
    for (const FixtureBoard& board : boards) {
        IzySysPropertyBag4* bag = createItemBag(board);
        if (!bag)
            return E_OUTOFMEMORY;
        // The Ref takes over the creator's reference, so when a later bag cannot be created the
        // earlier ones are released on return.
        bags.push_back(Ref<IUnknown>::adopt(bag));
    }
    *out = new (std::nothrow) ItemEnumerator(std::move(bags));
    return *out ? S_OK : E_OUTOFMEMORY;
}

HRESULT handOutItems(const wchar_t* target, const PropertyMap& filter, IzySysEnumUnknown** out) {
    std::vector<FixtureBoard> boards;
    const HRESULT result = boardsFor(target, filter, boards);
    if (result < 0)
        return result;
    return handOutItems(boards, out);
}

}  // namespace

// Takes every item that item() has not used yet and moves the position to the end, so a further
// call finds none. The result of handOutItems is dropped because the operation answers the reply's
// own code.
void ReplyWriter::items(IzySysEnumUnknown** out) {
    if (!out)
        return;
    const std::vector<FixtureBoard> remaining(reply_.items.begin() + static_cast<std::ptrdiff_t>(nextItem_),
                                              reply_.items.end());
    nextItem_ = reply_.items.size();
    handOutItems(remaining, out);
}

Framework::~Framework() {
    // Handlers are registered under this same cast pointer in setNotificationHandler, so the two
    // casts must stay alike for the entries to be found. Without the removal, the state would keep
    // entries for a destroyed framework.
    ServiceState::instance().removeHandlers(static_cast<IzySysFramework5*>(this));
}

IUnknown* Framework::findOwnInterface(const GUID& iid) {
    // The four framework versions form one chain of interfaces, so a single pointer serves them
    // all.
    for (const GUID* chained :
         {&IID_IzySysFramework2, &IID_IzySysFramework3, &IID_IzySysFramework4, &IID_IzySysFramework5})
        if (iid == *chained)
            return static_cast<IzySysFramework5*>(this);
    // The extension is a separate base with its own method table. QueryInterface hands out the
    // pointer returned here unchanged, so it must come from the base that was asked for.
    if (iid == IID_IzySysFrameworkExtension)
        return static_cast<IzySysFrameworkExtension*>(this);
    return nullptr;
}

// Copies the texts, so the record stays valid after the caller's strings are gone. A null text is
// recorded as an empty one.
testing::CallRecord Framework::recordOf(Interface where, unsigned slot, Texts texts, Numbers numbers) {
    testing::CallRecord call{where, slot, {}, numbers};
    for (const wchar_t* text : texts)
        call.texts.push_back(textOf(text));
    return call;
}

std::optional<HRESULT> Framework::begin(testing::CallRecord call, zySysBStr* errorText) {
    // The interface and slot are read before the record is moved away, because the fault lookup
    // still needs them.
    const Interface where = call.where;
    const unsigned slot = call.slot;
    ServiceState::instance().record(std::move(call));
    return injectedFault(where, slot, errorText);
}

std::optional<HRESULT> Framework::begin(Interface where, unsigned slot, Texts texts, Numbers numbers) {
    return begin(recordOf(where, slot, texts, numbers), nullptr);
}

// The common path of the scripted operations: clear the error text, record the call, apply an
// injected fault, then look up the reply and let fill write the outputs. An injected fault or a
// missing reply returns before fill runs, so those outputs keep what the caller had unless the
// operation cleared them itself.
HRESULT Framework::answer(testing::CallRecord call, zySysBStr* errorText, const Fill& fill) {
    if (errorText)
        *errorText = nullptr;
    const Interface where = call.where;
    const unsigned slot = call.slot;
    if (const auto injected = begin(std::move(call), errorText))
        return *injected;
    const auto reply = ServiceState::instance().reply(where, slot);
    if (!reply)
        return E_NOTIMPL;
    ReplyWriter writer(*reply);
    // Runs for failing replies too, so a test can script outputs together with an error code.
    if (fill)
        fill(writer);
    // The error text is given only with a negative result; text scripted beside S_OK is ignored
    // and the output stays null.
    if (reply->result < 0 && !reply->errorText.empty())
        writeBStr(errorText, reply->errorText);
    return reply->result;
}

HRESULT Framework::scripted(Interface where, unsigned slot, Texts texts, Numbers numbers,
                            zySysBStr* errorText, const Fill& fill) {
    return answer(recordOf(where, slot, texts, numbers), errorText, fill);
}

// Shorthand for slots of the main framework interface; the extension's methods name their
// interface themselves.
HRESULT Framework::scripted(unsigned slot, Texts texts, Numbers numbers, zySysBStr* errorText,
                            const Fill& fill) {
    return scripted(Interface::kFramework, slot, texts, numbers, errorText, fill);
}

HRESULT Framework::enumItems(const wchar_t* target, IzySysEnumUnknown** items) {
    // The slot number is the key under which tests find the record, inject a fault or script a
    // reply, so it must stay unique within its interface.
    if (const auto injected = begin(Interface::kFramework, 3, {target}, {}))
        return *injected;
    return handOutItems(target, {}, items);
}

HRESULT Framework::findItems(const wchar_t* target, std::uint32_t searchMode, IzySysPropertyBag4* filter,
                             IzySysEnumUnknown** items) {
    // The search mode is recorded but does not affect which boards are found.
    if (const auto injected = begin(Interface::kFramework, 4, {target}, {searchMode}))
        return *injected;
    PropertyMap wanted;
    // The filter is read into a map first, and a failure to read it ends the search with that
    // code.
    const HRESULT read = readProperties(filter, wanted);
    if (read < 0)
        return read;
    return handOutItems(target, wanted, items);
}

HRESULT Framework::enumItemNames(const wchar_t* target, IzySysEnumStringList** names) {
    if (const auto injected = begin(Interface::kFramework, 5, {target}, {}))
        return *injected;
    if (!names)
        return E_POINTER;
    *names = nullptr;
    std::vector<FixtureBoard> boards;
    const HRESULT result = boardsFor(target, {}, boards);
    if (result < 0)
        return result;
    // No match answers S_FALSE with a null enumerator, the same convention as handOutItems.
    if (boards.empty())
        return S_FALSE;
    std::vector<std::wstring> listed;
    for (const FixtureBoard& board : boards)
        listed.push_back(board.resourceName);
    *names = new (std::nothrow) NameEnumerator(std::move(listed));
    return *names ? S_OK : E_OUTOFMEMORY;
}

HRESULT Framework::getItem(const wchar_t* name, IUnknown** item) {
    if (const auto injected = begin(Interface::kFramework, 6, {name}, {}))
        return *injected;
    // The name must be checked before the loop, since comparing a std::wstring with a null pointer
    // is undefined.
    if (!item || !name)
        return E_POINTER;
    *item = nullptr;
    // Looks through all boards without regard to experts. If two share a resource name, the first
    // one is answered.
    for (const FixtureBoard& board : ServiceState::instance().boards()) {
        if (board.resourceName != name)
            continue;
        *item = createItemBag(board);
        return *item ? S_OK : E_OUTOFMEMORY;
    }
    return ZYSYS_E_ITEM_NOT_FOUND;
}

HRESULT Framework::enumExperts(const wchar_t* target, IzySysEnumUnknown** experts) {
    // The experts come from the reply's items, not from the configured boards; without items the
    // enumerator is null.
    return scripted(7, {target}, {}, nullptr, [&](ReplyWriter& w) { w.items(experts); });
}

HRESULT Framework::setNotificationHandler(const wchar_t* target, std::uint64_t eventMask,
                                          IzySysNotificationHandler* handler) {
    // The record keeps the event mask and 1 for a handler or 0 for null, so a test can tell the
    // two kinds of call apart. The mask is not passed on to the state.
    const std::uint64_t registering = handler ? 1 : 0;
    if (const auto injected = begin(Interface::kFramework, 8, {target}, {eventMask, registering}))
        return *injected;
    ServiceState::instance().setHandler(static_cast<IzySysFramework5*>(this), textOf(target), handler);
    return S_OK;
}

HRESULT Framework::refreshItemProperties(zySysHandle item, std::uint32_t tagCount, const std::uint32_t* tags,
                                         std::int32_t inBackground) {
    // A null tag list is accepted only with a count of 0. A refused call returns before it is
    // recorded.
    if (!tags && tagCount)
        return E_POINTER;
    // Calls answer directly because the number of recorded values varies. Item 7 with tags 10 and
    // 11 and inBackground 1 gives the numbers 7, 2, 10, 11, 1.
    testing::CallRecord call{Interface::kFramework, 9, {}, {item, tagCount}};
    call.numbers.insert(call.numbers.end(), tags, tags + tagCount);
    call.numbers.push_back(static_cast<std::uint32_t>(inBackground));
    return answer(std::move(call), nullptr, {});
}

HRESULT Framework::createPropertyBag(IUnknown** bag) {
    if (const auto injected = begin(Interface::kFramework, 10, {}, {}))
        return *injected;
    if (!bag)
        return E_POINTER;
    *bag = static_cast<IzySysPropertyBag4*>(new (std::nothrow) PropertyBag());
    return *bag ? S_OK : E_OUTOFMEMORY;
}

HRESULT Framework::setLocale(const wchar_t* target, std::uint32_t localeId) {
    return scripted(11, {target}, {localeId});
}

HRESULT Framework::request(std::uint32_t requestId, const void* input, void* output) {
    // The two pointers are recorded as addresses; the memory behind them is neither read nor
    // written.
    return scripted(
        12, {},
        {requestId, reinterpret_cast<std::uintptr_t>(input), reinterpret_cast<std::uintptr_t>(output)});
}

HRESULT Framework::renameItem(const wchar_t* oldName, const wchar_t* newName, std::int32_t flags,
                              std::int32_t* otherRenamed, zySysBStr* otherOldName, zySysBStr* otherNewName) {
    // A reply lists the other item's old name first and its new name second, because that is the
    // order in which they are written.
    return scripted(13, {oldName, newName}, {static_cast<std::uint32_t>(flags)}, nullptr,
                    [&](ReplyWriter& w) {
                        w.number(otherRenamed);
                        w.text(otherOldName);
                        w.text(otherNewName);
                    });
}

HRESULT Framework::selfTest(zySysHandle item, std::int32_t thorough, std::int32_t* passed, zySysBStr* report,
                            zySysBStr* errorText) {
    // The report comes from the reply's texts, while the error text has its own field and takes no
    // place among them.
    return scripted(14, {}, {item, static_cast<std::uint32_t>(thorough)}, errorText, [&](ReplyWriter& w) {
        w.number(passed);
        w.text(report);
    });
}

HRESULT Framework::setItemAlias(const wchar_t* target, const wchar_t* name, const wchar_t* alias) {
    return scripted(15, {target, name, alias}, {});
}

HRESULT Framework::getItemName(zySysHandle item, std::uint32_t index, zySysBStr* name) {
    // The index is only recorded; a reply gives its first text whatever the index is.
    return scripted(16, {}, {item, index}, nullptr, [&](ReplyWriter& w) { w.text(name); });
}

HRESULT Framework::deleteItem(const wchar_t* name, std::int32_t force) {
    return scripted(17, {name}, {static_cast<std::uint32_t>(force)});
}

HRESULT Framework::reserved18() {
    // The reserved slots follow the scripted path too, so a test can detect a call to one or give
    // it a result.
    return scripted(18, {}, {});
}
HRESULT Framework::reserved19() {
    return scripted(19, {}, {});
}
HRESULT Framework::reserved20() {
    return scripted(20, {}, {});
}
HRESULT Framework::reserved21() {
    return scripted(21, {}, {});
}

HRESULT Framework::getItemDescription(const wchar_t* name, std::int32_t detailed, std::uint32_t localeId,
                                      zySysBStr* description) {
    return scripted(22, {name}, {static_cast<std::uint32_t>(detailed), localeId}, nullptr,
                    [&](ReplyWriter& w) { w.text(description); });
}

HRESULT Framework::copyItem(const wchar_t* target, const wchar_t* name, const wchar_t* newName,
                            std::int32_t overwrite, zySysHandle session) {
    return scripted(23, {target, name, newName}, {static_cast<std::uint32_t>(overwrite), session});
}

HRESULT Framework::addItem(const wchar_t* target, const wchar_t* name, const wchar_t* expertName,
                           std::int32_t persistent) {
    return scripted(24, {target, name, expertName}, {static_cast<std::uint32_t>(persistent)});
}

HRESULT Framework::moveItem(const wchar_t* name, const wchar_t* newTarget) {
    return scripted(25, {name, newTarget}, {});
}

HRESULT Framework::runItemAction(const wchar_t* name, std::uint64_t action, std::int32_t* result,
                                 zySysBStr* report, zySysBStr* errorText) {
    // The action is recorded with its full 64 bits, unlike the signed flags, which pass through
    // uint32 so that -1 is recorded as 4294967295.
    return scripted(26, {name}, {action}, errorText, [&](ReplyWriter& w) {
        w.number(result);
        w.text(report);
    });
}

HRESULT Framework::requestWithFlag(std::int32_t flag, const void* input, void* output) {
    // The flag comes first in the numbers, followed by the two addresses.
    return scripted(27, {},
                    {static_cast<std::uint32_t>(flag), reinterpret_cast<std::uintptr_t>(input),
                     reinterpret_cast<std::uintptr_t>(output)});
}

HRESULT Framework::checkItem(zySysHandle item, std::int32_t refresh, std::int32_t strict, std::int32_t* ok,
                             zySysBStr* report, zySysBStr* errorText) {
    return scripted(28, {}, {item, static_cast<std::uint32_t>(refresh), static_cast<std::uint32_t>(strict)},
                    errorText, [&](ReplyWriter& w) {
                        // The reply's first number becomes ok and its first text the report.
                        w.number(ok);
                        w.text(report);
                    });
}

HRESULT Framework::reserved29() {
    return scripted(29, {}, {});
}
HRESULT Framework::reserved30() {
    return scripted(30, {}, {});
}
HRESULT Framework::reserved31() {
    return scripted(31, {}, {});
}
HRESULT Framework::reserved32() {
    return scripted(32, {}, {});
}

HRESULT Framework::createItem(const wchar_t* target, zySysHandle properties, std::int32_t checkOnly,
                              zySysBStr* name, IUnknown** item, zySysBStr* errorText) {
    // Cleared before the call because an injected fault or a missing reply returns without running
    // the writer.
    if (item)
        *item = nullptr;
    return scripted(33, {target}, {properties, static_cast<std::uint32_t>(checkOnly)}, errorText,
                    [&](ReplyWriter& w) {
                        // Name and item are taken from separate lists of the reply, so scripting
                        // only one of them leaves the other null.
                        w.text(name);
                        w.item(item);
                    });
}

HRESULT Framework::resetItem(const wchar_t* name, std::uint32_t mode, std::int32_t* done, zySysBStr* report,
                             zySysBStr* errorText) {
    return scripted(34, {name}, {mode}, errorText, [&](ReplyWriter& w) {
        w.number(done);
        w.text(report);
    });
}

HRESULT Framework::enumExpertItems(const wchar_t* expertName, IzySysEnumUnknown** items) {
    return scripted(35, {expertName}, {}, nullptr, [&](ReplyWriter& w) { w.items(items); });
}

HRESULT Framework::importItems(const wchar_t* target, IzySysPropertyBagCollection* items,
                               IzySysPropertyBagCollection* removedItems, std::int32_t policy,
                               std::uint32_t pairCount, const zySysValuePair* pairs, std::int32_t merge,
                               std::uint8_t options, IzySysEnumUnknown** failedEntries) {
    std::uint32_t itemCount = 0;
    std::uint32_t removedCount = 0;
    // The collections are asked for their counts before the call is recorded; their bags are not
    // read.
    if (items)
        items->getCount(&itemCount);
    if (removedItems)
        removedItems->getCount(&removedCount);
    testing::CallRecord call{Interface::kFramework, 36, {textOf(target)}, {}};
    // A null removedItems is recorded as a value with all 64 bits set, which tells it from an
    // empty collection's 0. A null items is recorded as 0, just like an empty one.
    call.numbers = {itemCount, removedItems ? removedCount : ~std::uint64_t{0},
                    static_cast<std::uint32_t>(policy), pairCount};
    // With null pairs the loop adds nothing, though pairCount is still recorded. Two items, null
    // removedItems, policy 1, one pair (5, 6), merge 0 and options 3 give 2, the all-ones value,
    // 1, 1, 5, 6, 0, 3.
    for (std::uint32_t i = 0; pairs && i < pairCount; ++i) {
        call.numbers.push_back(pairs[i].key);
        call.numbers.push_back(pairs[i].value);
    }
    call.numbers.push_back(static_cast<std::uint32_t>(merge));
    call.numbers.push_back(options);
    // Cleared here because answer may return before the writer sets it.
    if (failedEntries)
        *failedEntries = nullptr;
    return answer(std::move(call), nullptr, [&](ReplyWriter& w) { w.items(failedEntries); });
}

HRESULT Framework::exportItem(const wchar_t* name, std::int32_t includeHidden, std::int32_t format,
                              const wchar_t* destination, std::uint32_t options, zySysHandle session,
                              zySysBStr* location, zySysBStr* summary) {
    return scripted(
        37, {name, destination},
        {static_cast<std::uint32_t>(includeHidden), static_cast<std::uint32_t>(format), options, session},
        nullptr, [&](ReplyWriter& w) {
            // The reply's first text is the location and the second the summary.
            w.text(location);
            w.text(summary);
        });
}

HRESULT Framework::sendItemRequest(const wchar_t* name, std::uint32_t request, const wchar_t* input,
                                   zySysBStr* output, zySysBStr* errorText) {
    // The input is recorded as the second text; the answer comes from the reply and does not
    // depend on it.
    return scripted(38, {name, input}, {request}, errorText, [&](ReplyWriter& w) { w.text(output); });
}

HRESULT Framework::queryItemRequest(const wchar_t* name, std::uint32_t request, zySysBStr* output,
                                    zySysBStr* errorText) {
    // Differs from sendItemRequest in its slot and in recording no input text.
    return scripted(39, {name}, {request}, errorText, [&](ReplyWriter& w) { w.text(output); });
}

HRESULT Framework::reserved3() {
    // Slot 3 also exists in the main interface, where enumItems uses it; naming the extension
    // keeps their records, faults and replies apart.
    return scripted(Interface::kFrameworkExtension, 3, {}, {}, nullptr, {});
}

HRESULT Framework::queryExpertRequest(const wchar_t* expertName, std::uint32_t request, zySysBStr* output,
                                      zySysBStr* errorText) {
    // The expert name is the only recorded text, and the reply's first text becomes the output.
    return scripted(Interface::kFrameworkExtension, 4, {expertName}, {request}, errorText,
                    [&](ReplyWriter& w) { w.text(output); });
}

}  // namespace qxsysapi::detail
