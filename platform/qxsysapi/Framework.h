// The system-configuration service stand-in's framework object (qxsysapi::detail::Framework).
#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "platform/qxsysapi/ComObject.h"
#include "platform/qxsysapi/testing/QxSysApiTesting.h"

namespace qxsysapi::detail {

// A forward declaration is enough here because ReplyWriter is used only as a reference in the Fill
// signature. Code that writes a fill body needs the full definition.
class ReplyWriter;

// The framework object: item search over the fixture boards, property bags, notification handler
// registration; the other operations answer what tests scripted. Every operation is logged and can be
// made to fail. Thread-safe: it keeps no state beyond its expert name.
class Framework final : public ComObject<IzySysFramework5>, public IzySysFrameworkExtension {
public:
    // Takes the name by value and moves it into the member, so a temporary is not copied. It is
    // explicit so that a plain string never turns into a Framework by implicit conversion.
    explicit Framework(std::wstring expertName = {}) : expertName_(std::move(expertName)) {}

    // One override here replaces the method in each base class that declares it with this
    // signature. The qualified call picks ComObject's version directly; an unqualified one would
    // call this override again without end.
    HRESULT QueryInterface(const GUID& iid, void** out) override {
        return ComObject::QueryInterface(iid, out);
    }
    // AddRef and Release must reach the same count in ComObject, so that a reference taken through
    // one base pointer can be dropped through the other.
    std::uint32_t AddRef() override { return ComObject::AddRef(); }
    std::uint32_t Release() override { return ComObject::Release(); }

    HRESULT enumItems(const wchar_t* target, IzySysEnumUnknown** items) override;
    HRESULT findItems(const wchar_t* target, std::uint32_t searchMode, IzySysPropertyBag4* filter,
                      IzySysEnumUnknown** items) override;
    HRESULT enumItemNames(const wchar_t* target, IzySysEnumStringList** names) override;
    HRESULT getItem(const wchar_t* name, IUnknown** item) override;
    HRESULT enumExperts(const wchar_t* target, IzySysEnumUnknown** experts) override;
    HRESULT setNotificationHandler(const wchar_t* target, std::uint64_t eventMask,
                                   IzySysNotificationHandler* handler) override;
    HRESULT refreshItemProperties(zySysHandle item, std::uint32_t tagCount, const std::uint32_t* tags,
                                  std::int32_t inBackground) override;
    HRESULT createPropertyBag(IUnknown** bag) override;
    HRESULT setLocale(const wchar_t* target, std::uint32_t localeId) override;
    // The buffers are untyped and carry no sizes, so caller and implementation have to agree on
    // their layout from requestId alone.
    HRESULT request(std::uint32_t requestId, const void* input, void* output) override;
    HRESULT renameItem(const wchar_t* oldName, const wchar_t* newName, std::int32_t flags,
                       std::int32_t* otherRenamed, zySysBStr* otherOldName, zySysBStr* otherNewName) override;
    HRESULT selfTest(zySysHandle item, std::int32_t thorough, std::int32_t* passed, zySysBStr* report,
                     zySysBStr* errorText) override;
    HRESULT setItemAlias(const wchar_t* target, const wchar_t* name, const wchar_t* alias) override;
    HRESULT getItemName(zySysHandle item, std::uint32_t index, zySysBStr* name) override;
    HRESULT deleteItem(const wchar_t* name, std::int32_t force) override;
    // The number in a reserved name matches the method's place in the interface when the three
    // IUnknown methods take 0 to 2: enumItems is 3, deleteItem is 17, and this one is 18. The
    // interface fixes those places; the order of the overrides here does not.
    HRESULT reserved18() override;
    HRESULT reserved19() override;
    HRESULT reserved20() override;
    HRESULT reserved21() override;
    HRESULT getItemDescription(const wchar_t* name, std::int32_t detailed, std::uint32_t localeId,
                               zySysBStr* description) override;
    HRESULT copyItem(const wchar_t* target, const wchar_t* name, const wchar_t* newName,
                     std::int32_t overwrite, zySysHandle session) override;
    HRESULT addItem(const wchar_t* target, const wchar_t* name, const wchar_t* expertName,
                    std::int32_t persistent) override;
    HRESULT moveItem(const wchar_t* name, const wchar_t* newTarget) override;
    HRESULT runItemAction(const wchar_t* name, std::uint64_t action, std::int32_t* result, zySysBStr* report,
                          zySysBStr* errorText) override;
    HRESULT requestWithFlag(std::int32_t flag, const void* input, void* output) override;
    HRESULT checkItem(zySysHandle item, std::int32_t refresh, std::int32_t strict, std::int32_t* ok,
                      zySysBStr* report, zySysBStr* errorText) override;
    // The same count holds here: getItemDescription is 22 and checkItem 28, so the next place is
    // 29.
    HRESULT reserved29() override;
    HRESULT reserved30() override;
    HRESULT reserved31() override;
    HRESULT reserved32() override;
    HRESULT createItem(const wchar_t* target, zySysHandle properties, std::int32_t checkOnly, zySysBStr* name,
                       IUnknown** item, zySysBStr* errorText) override;
    HRESULT resetItem(const wchar_t* name, std::uint32_t mode, std::int32_t* done, zySysBStr* report,
                      zySysBStr* errorText) override;
    HRESULT enumExpertItems(const wchar_t* expertName, IzySysEnumUnknown** items) override;
    HRESULT importItems(const wchar_t* target, IzySysPropertyBagCollection* items,
                        IzySysPropertyBagCollection* removedItems, std::int32_t policy,
                        std::uint32_t pairCount, const zySysValuePair* pairs, std::int32_t merge,
                        std::uint8_t options, IzySysEnumUnknown** failedEntries) override;
    HRESULT exportItem(const wchar_t* name, std::int32_t includeHidden, std::int32_t format,
                       const wchar_t* destination, std::uint32_t options, zySysHandle session,
                       zySysBStr* location, zySysBStr* summary) override;
    HRESULT sendItemRequest(const wchar_t* name, std::uint32_t request, const wchar_t* input,
                            zySysBStr* output, zySysBStr* errorText) override;
    HRESULT queryItemRequest(const wchar_t* name, std::uint32_t request, zySysBStr* output,
                             zySysBStr* errorText) override;
    // Counting starts again at 3, which fits the first method after IUnknown in a second
    // interface; by the same count, queryExpertRequest takes 4.
    HRESULT reserved3() override;
    HRESULT queryExpertRequest(const wchar_t* expertName, std::uint32_t request, zySysBStr* output,
                               zySysBStr* errorText) override;

    // The reference points into this object, so a caller that outlives its hold on the framework
    // must copy the string.
    const std::wstring& expertName() const { return expertName_; }

private:
    // Being private, it rules out stack instances and outside deletes; objects are made with new
    // and their lifetime is governed by reference counting.
    ~Framework() override;
    // The result must be the address of the base subobject that matches iid, because a COM caller
    // uses it as that interface without further adjustment. With two base classes, those addresses
    // can differ.
    IUnknown* findOwnInterface(const GUID& iid) override;

    using Texts = std::initializer_list<const wchar_t*>;
    using Numbers = std::initializer_list<std::uint64_t>;
    using Fill = std::function<void(ReplyWriter&)>;
    // Both lists only refer to arrays that last for the calling expression, so whatever the record
    // keeps must be copied. Braced numbers may not narrow: a std::uint32_t variable fits as it is,
    // while a std::int32_t variable needs a cast to std::uint64_t.
    static testing::CallRecord recordOf(testing::Interface where, unsigned slot, Texts texts,
                                        Numbers numbers);
    // Logs the call; answers the injected fault, if any.
    static std::optional<HRESULT> begin(testing::CallRecord call, zySysBStr* errorText);
    // For operations with no error text to report. An empty optional means carry on, which stays
    // distinct from every HRESULT, S_OK included; a value is to be returned to the caller at once.
    static std::optional<HRESULT> begin(testing::Interface where, unsigned slot, Texts texts,
                                        Numbers numbers);
    // An operation without behaviour of its own: logged, then answered by an injected fault or the scripted
    // reply, whose values `fill` writes into the out parameters.
    static HRESULT answer(testing::CallRecord call, zySysBStr* errorText, const Fill& fill);
    static HRESULT scripted(testing::Interface where, unsigned slot, Texts texts, Numbers numbers,
                            zySysBStr* errorText, const Fill& fill);
    // Short form without an interface argument, told apart from the other overload by its first
    // parameter. The default fill is an empty std::function, and calling one throws
    // std::bad_function_call, so it has to be tested before use.
    static HRESULT scripted(unsigned slot, Texts texts, Numbers numbers, zySysBStr* errorText = nullptr,
                            const Fill& fill = {});

    // Set by the constructor and exposed only as const. Leaving it unchanged afterwards is what
    // lets expertName() return a reference without a lock.
    std::wstring expertName_;
};

}  // namespace qxsysapi::detail
