/*
 * Passes each operation of the Framework interface on to the FrameworkCalls method of the same
 * name and turns the property bags that come back into Accessor values. Data takes one of three
 * paths: lists of bags go through accessors(), single bags are wrapped in place, and plain texts,
 * flags and HRESULTs return unchanged. importItems works the other way and takes bag pointers out
 * of Accessor values. The class adds no state to its private base, so the framework reference must
 * be in place, by constructor, instantiate() or frameworkAddress(), before an operation is called.
 */
#pragma once

#include "foundation/sysapicpp/Framework.h"
#include "foundation/sysapicpp/FrameworkCalls.h"
#include "foundation/sysapicpp/PropertyBagAccessors.h"
#include "foundation/sysapicpp/PropertyBagCollection.h"

namespace sysapicpp {

// The client's framework over the service's framework interface: FrameworkCalls does the work, this
// template presents items as Accessor values. Holds the framework and, once needed, the notification
// handler (released first). No lock of its own: the owner creates the process's one handle under a mutex;
// afterwards it may be used from any thread.
template <class Accessor>
class FrameworkHandle final : public Framework<Accessor>, private FrameworkCalls {
public:
    // Empty: the framework is filled through instantiate() or frameworkAddress().
    FrameworkHandle() = default;
    // Explicit, so that a bare framework reference does not turn into a handle by accident. The
    // parameter is taken by value and moved into the base, which then holds that reference.
    explicit FrameworkHandle(CQXComPtr<IzySysFramework> framework) : FrameworkCalls(std::move(framework)) {}

    using FrameworkCalls::framework;
    using FrameworkCalls::frameworkAddress;
    using FrameworkCalls::instantiate;
    using FrameworkCalls::setNotificationListener;

    // The FrameworkCalls:: qualifier is needed here and in the other overrides: the override hides
    // the base method of the same name, so an unqualified call would find the override itself and
    // recurse without end.
    Accessor createPropertyBag() override { return Accessor(FrameworkCalls::createPropertyBag()); }
    std::vector<Accessor> enumItems(const std::string& target) override {
        return accessors(FrameworkCalls::enumItems(target));
    }
    // The filter is a PropertyBagHandle, not an Accessor, because it is an input that goes
    // straight to the service call; only the bags found are wrapped.
    std::vector<Accessor> findItems(const std::string& target, std::uint32_t searchMode,
                                    const PropertyBagHandle& filter) override {
        return accessors(FrameworkCalls::findItems(target, searchMode, filter));
    }
    std::vector<std::string> enumItemNames(const std::string& target) override {
        return FrameworkCalls::enumItemNames(target);
    }
    Accessor getItem(const std::string& name) override { return Accessor(FrameworkCalls::getItem(name)); }
    // Experts come back as plain IUnknown references, since they are objects and not property
    // bags. A caller that wants a richer interface has to ask each one for it, for example with
    // queryInterface().
    std::vector<CQXComPtr<IUnknown>> enumExperts(const std::string& target) override {
        return FrameworkCalls::enumExperts(target);
    }
    void registerNotificationHandler(const std::string& target, std::uint64_t eventMask) override {
        FrameworkCalls::registerNotificationHandler(target, eventMask);
    }
    // Because of noexcept, an exception leaving the base call would end the process through
    // std::terminate. The wide text is passed as it is, so no string has to be built here, unlike
    // in registerNotificationHandler, which takes a UTF-8 text.
    void unregisterNotificationHandler(const wchar_t* target) noexcept override {
        FrameworkCalls::unregisterNotificationHandler(target);
    }
    void refreshItemProperties(zySysHandle item, const std::vector<std::uint32_t>& tags,
                               bool inBackground) override {
        FrameworkCalls::refreshItemProperties(item, tags, inBackground);
    }
    void setLocale(const std::string& target, std::uint32_t localeId) override {
        FrameworkCalls::setLocale(target, localeId);
    }
    // The HRESULT is returned without a check at this level, so the caller must test it before
    // reading the output. Both buffers are untyped and carry no size: the caller has to supply the
    // layouts that belong to requestId.
    HRESULT request(std::uint32_t requestId, const void* input, void* output) override {
        return FrameworkCalls::request(requestId, input, output);
    }
    RenameResult renameItem(const std::string& oldName, const std::string& newName,
                            std::int32_t flags) override {
        return FrameworkCalls::renameItem(oldName, newName, flags);
    }
    FlagAndText selfTest(zySysHandle item, bool thorough) override {
        return FrameworkCalls::selfTest(item, thorough);
    }
    void setItemAlias(const std::string& target, const std::string& name, const std::string& alias) override {
        FrameworkCalls::setItemAlias(target, name, alias);
    }
    std::string getItemName(zySysHandle item, std::uint32_t index) override {
        return FrameworkCalls::getItemName(item, index);
    }
    void deleteItem(const std::string& name, bool force) override { FrameworkCalls::deleteItem(name, force); }
    std::string getItemDescription(const std::string& name, bool detailed, std::uint32_t localeId) override {
        return FrameworkCalls::getItemDescription(name, detailed, localeId);
    }
    void copyItem(const std::string& target, const std::string& name, const std::string& newName,
                  bool overwrite, zySysHandle session) override {
        FrameworkCalls::copyItem(target, name, newName, overwrite, session);
    }
    void addItem(const std::string& target, const std::string& name, const std::string& expertName,
                 bool persistent) override {
        FrameworkCalls::addItem(target, name, expertName, persistent);
    }
    void moveItem(const std::string& name, const std::string& newTarget) override {
        FrameworkCalls::moveItem(name, newTarget);
    }
    NumberAndText runItemAction(const std::string& name, std::uint64_t action) override {
        return FrameworkCalls::runItemAction(name, action);
    }
    // Follows the same contract as request(): untyped buffers, and a result that the caller has to
    // test.
    HRESULT requestWithFlag(bool flag, const void* input, void* output) override {
        return FrameworkCalls::requestWithFlag(flag, input, output);
    }
    FlagAndText checkItem(zySysHandle item, bool refresh, bool strict) override {
        return FrameworkCalls::checkItem(item, refresh, strict);
    }
    // The base answers with a PropertyBagHandle, so the result is rebuilt field by field for
    // Accessor. With a base answer of {"disk1", no item} the caller gets {"disk1", nullopt}; with
    // a bag present, the item holds an Accessor made from that bag.
    CreateItemResult<Accessor> createItem(const std::string& target, zySysHandle properties,
                                          bool checkOnly) override {
        CreateItemResult<PropertyBagHandle> created =
            FrameworkCalls::createItem(target, properties, checkOnly);
        // Moves only the name out of `created`; its item is still intact for the test and the
        // wrapping that follow.
        CreateItemResult<Accessor> result{std::move(created.name), std::nullopt};
        // Dereferencing an empty optional is undefined, so the bag is read only when there is one.
        // emplace builds the Accessor inside the result and needs no default constructor or
        // assignment.
        if (created.item)
            result.item.emplace(*created.item);
        return result;
    }
    FlagAndText resetItem(const std::string& name, std::uint32_t mode) override {
        return FrameworkCalls::resetItem(name, mode);
    }
    std::vector<Accessor> enumExpertItems(const std::string& expertName) override {
        return accessors(FrameworkCalls::enumExpertItems(expertName));
    }
    // Keeps "no removal list" apart from "an empty removal list": nullopt stays nullopt, while an
    // engaged empty vector becomes an engaged empty list of pointers.
    void importItems(const std::string& target, const std::vector<Accessor>& items,
                     const std::optional<std::vector<Accessor>>& removedItems, std::int32_t policy,
                     const std::vector<zySysValuePair>& pairs, bool merge, std::uint8_t options) override {
        // These are raw pointers that own nothing. The bags stay alive through the caller's
        // Accessor values, which must therefore last until the call returns.
        std::optional<std::vector<IzySysPropertyBag4*>> removedBags;
        if (removedItems)
            removedBags = bagsOf(*removedItems);
        // The list made from `items` is a temporary that lives until the end of this statement, so
        // it covers the whole base call.
        FrameworkCalls::importItems(target, bagsOf(items), removedBags, policy, pairs, merge, options);
    }
    TwoTexts exportItem(const std::string& name, bool includeHidden, std::int32_t format,
                        const std::string& destination, std::uint32_t options, zySysHandle session) override {
        return FrameworkCalls::exportItem(name, includeHidden, format, destination, options, session);
    }
    std::string sendItemRequest(const std::string& name, std::uint32_t request,
                                const std::string& input) override {
        return FrameworkCalls::sendItemRequest(name, request, input);
    }
    std::string queryItemRequest(const std::string& name, std::uint32_t request) override {
        return FrameworkCalls::queryItemRequest(name, request);
    }
    std::string queryExpertRequest(const std::string& expertName, std::uint32_t request) override {
        return FrameworkCalls::queryExpertRequest(expertName, request);
    }

private:
    // Wraps the bags in their given order, one Accessor for each; an empty list gives an empty
    // vector.
    static std::vector<Accessor> accessors(const std::vector<PropertyBagHandle>& bags) {
        std::vector<Accessor> result;
        // Sized once, so the loop does not reallocate and move Accessor values already built.
        result.reserve(bags.size());
        for (const PropertyBagHandle& bag : bags)
            result.emplace_back(bag);
        return result;
    }
};

// The handle of the driver's device lookups.
using DeviceFrameworkHandle = FrameworkHandle<DeviceAccessor>;

}  // namespace sysapicpp
