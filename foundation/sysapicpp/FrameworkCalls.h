#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/qxhtl/dsc/StringBase.h"
#include "foundation/sysapicpp/CQXComPtr.h"
#include "foundation/sysapicpp/CzyNotificationHandler.h"
#include "foundation/sysapicpp/FrameworkResults.h"
#include "foundation/sysapicpp/PropertyBagHandle.h"
#include "platform/qxsysapi/qxsysapi.h"

namespace sysapicpp {

// The calls behind every framework operation: texts to wide strings, one service call, a negative
// HRESULT raised as HResultException with the operation's site (and the service's error text as message),
// results back to UTF-8 values and lists, everything the service returned released. Operations that
// answer items answer their property bags; FrameworkHandle wraps them in accessors.
//
// Threads: no lock of its own; the owner serialises the creation and the notification handler's setup.
class FrameworkCalls {
public:
    FrameworkCalls() = default;
    explicit FrameworkCalls(CQXComPtr<IzySysFramework> framework) : framework_(std::move(framework)) {}
    FrameworkCalls(const FrameworkCalls&) = delete;
    FrameworkCalls& operator=(const FrameworkCalls&) = delete;
    ~FrameworkCalls();

    // Creates the framework through the service (qxsysInstantiateFramework2).
    void instantiate();
    // Where the service stores the framework it creates.
    IzySysFramework** frameworkAddress() { return framework_.address(); }
    IzySysFramework* framework() const { return framework_.get(); }

    // The listener of the notifications registered through registerNotificationHandler.
    void setNotificationListener(NotificationListener listener);

    PropertyBagHandle createPropertyBag();
    std::vector<PropertyBagHandle> enumItems(const std::string& target);
    std::vector<PropertyBagHandle> findItems(const std::string& target, std::uint32_t searchMode,
                                             const PropertyBagHandle& filter);
    std::vector<std::string> enumItemNames(const std::string& target);
    PropertyBagHandle getItem(const std::string& name);
    std::vector<CQXComPtr<IUnknown>> enumExperts(const std::string& target);
    void registerNotificationHandler(const std::string& target, std::uint64_t eventMask);
    void unregisterNotificationHandler(const wchar_t* target) noexcept;
    void refreshItemProperties(zySysHandle item, const std::vector<std::uint32_t>& tags, bool inBackground);
    void setLocale(const std::string& target, std::uint32_t localeId);
    HRESULT request(std::uint32_t requestId, const void* input, void* output);
    RenameResult renameItem(const std::string& oldName, const std::string& newName, std::int32_t flags);
    FlagAndText selfTest(zySysHandle item, bool thorough);
    void setItemAlias(const std::string& target, const std::string& name, const std::string& alias);
    std::string getItemName(zySysHandle item, std::uint32_t index);
    void deleteItem(const std::string& name, bool force);
    std::string getItemDescription(const std::string& name, bool detailed, std::uint32_t localeId);
    void copyItem(const std::string& target, const std::string& name, const std::string& newName,
                  bool overwrite, zySysHandle session);
    void addItem(const std::string& target, const std::string& name, const std::string& expertName,
                 bool persistent);
    void moveItem(const std::string& name, const std::string& newTarget);
    NumberAndText runItemAction(const std::string& name, std::uint64_t action);
    HRESULT requestWithFlag(bool flag, const void* input, void* output);
    FlagAndText checkItem(zySysHandle item, bool refresh, bool strict);
    CreateItemResult<PropertyBagHandle> createItem(const std::string& target, zySysHandle properties,
                                                   bool checkOnly);
    FlagAndText resetItem(const std::string& name, std::uint32_t mode);
    std::vector<PropertyBagHandle> enumExpertItems(const std::string& expertName);
    // Raises ImportException with the entries the service reports as failed.
    void importItems(const std::string& target, const std::vector<IzySysPropertyBag4*>& items,
                     const std::optional<std::vector<IzySysPropertyBag4*>>& removedItems, std::int32_t policy,
                     const std::vector<zySysValuePair>& pairs, bool merge, std::uint8_t options);
    TwoTexts exportItem(const std::string& name, bool includeHidden, std::int32_t format,
                        const std::string& destination, std::uint32_t options, zySysHandle session);
    std::string sendItemRequest(const std::string& name, std::uint32_t request, const std::string& input);
    std::string queryItemRequest(const std::string& name, std::uint32_t request);
    std::string queryExpertRequest(const std::string& expertName, std::uint32_t request);

private:
    IzySysFramework* requireFramework(std::int32_t line) const;
    // The framework's interface T, held for one call.
    template <class T>
    CQXComPtr<T> frameworkInterface(std::int32_t line) const;
    NotificationHandlerObject& notificationHandler();

    CQXComPtr<IzySysFramework> framework_;
    CQXComPtr<NotificationHandlerObject> notificationHandler_;
};

}  // namespace sysapicpp
