// The driver's C++ view of the system-configuration framework (sysapicpp::Framework); the service stand-in's
// object is platform/qxsysapi/Framework.h.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/sysapicpp/CQXComPtr.h"
#include "foundation/sysapicpp/FrameworkResults.h"
#include "foundation/sysapicpp/PropertyBagHandle.h"
#include "platform/qxsysapi/qxsysapi.h"

namespace sysapicpp {

// The operations of the system-configuration framework, with items answered as Accessor values (built
// from a PropertyBagHandle). Failures raise the HResultException family; text conversions raise the
// qx::dsc exceptions; exhausted memory std::bad_alloc.
template <class Accessor>
class Framework {
public:
    virtual ~Framework() = default;

    // A new empty property bag, for example a search filter.
    virtual Accessor createPropertyBag() = 0;
    virtual std::vector<Accessor> enumItems(const std::string& target) = 0;
    // The items listed under the target's experts whose properties equal those of the filter.
    virtual std::vector<Accessor> findItems(const std::string& target, std::uint32_t searchMode,
                                            const PropertyBagHandle& filter) = 0;
    virtual std::vector<std::string> enumItemNames(const std::string& target) = 0;
    virtual Accessor getItem(const std::string& name) = 0;
    virtual std::vector<CQXComPtr<IUnknown>> enumExperts(const std::string& target) = 0;
    // Registers the notification handler (created on first need) for the target.
    virtual void registerNotificationHandler(const std::string& target, std::uint64_t eventMask) = 0;
    // Removes it; failures are ignored.
    virtual void unregisterNotificationHandler(const wchar_t* target) noexcept = 0;
    // An empty tag list raises InvalidArgException without calling the service.
    virtual void refreshItemProperties(zySysHandle item, const std::vector<std::uint32_t>& tags,
                                       bool inBackground) = 0;
    virtual void setLocale(const std::string& target, std::uint32_t localeId) = 0;
    virtual HRESULT request(std::uint32_t requestId, const void* input, void* output) = 0;
    virtual RenameResult renameItem(const std::string& oldName, const std::string& newName,
                                    std::int32_t flags) = 0;
    virtual FlagAndText selfTest(zySysHandle item, bool thorough) = 0;
    virtual void setItemAlias(const std::string& target, const std::string& name,
                              const std::string& alias) = 0;
    virtual std::string getItemName(zySysHandle item, std::uint32_t index) = 0;
    virtual void deleteItem(const std::string& name, bool force) = 0;
    virtual std::string getItemDescription(const std::string& name, bool detailed,
                                           std::uint32_t localeId) = 0;
    virtual void copyItem(const std::string& target, const std::string& name, const std::string& newName,
                          bool overwrite, zySysHandle session) = 0;
    virtual void addItem(const std::string& target, const std::string& name, const std::string& expertName,
                         bool persistent) = 0;
    virtual void moveItem(const std::string& name, const std::string& newTarget) = 0;
    virtual NumberAndText runItemAction(const std::string& name, std::uint64_t action) = 0;
    virtual HRESULT requestWithFlag(bool flag, const void* input, void* output) = 0;
    virtual FlagAndText checkItem(zySysHandle item, bool refresh, bool strict) = 0;
    virtual CreateItemResult<Accessor> createItem(const std::string& target, zySysHandle properties,
                                                  bool checkOnly) = 0;
    virtual FlagAndText resetItem(const std::string& name, std::uint32_t mode) = 0;
    virtual std::vector<Accessor> enumExpertItems(const std::string& expertName) = 0;
    // A failure raises ImportException with the entries the service reports as failed.
    virtual void importItems(const std::string& target, const std::vector<Accessor>& items,
                             const std::optional<std::vector<Accessor>>& removedItems, std::int32_t policy,
                             const std::vector<zySysValuePair>& pairs, bool merge, std::uint8_t options) = 0;
    virtual TwoTexts exportItem(const std::string& name, bool includeHidden, std::int32_t format,
                                const std::string& destination, std::uint32_t options,
                                zySysHandle session) = 0;
    virtual std::string sendItemRequest(const std::string& name, std::uint32_t request,
                                        const std::string& input) = 0;
    virtual std::string queryItemRequest(const std::string& name, std::uint32_t request) = 0;
    virtual std::string queryExpertRequest(const std::string& expertName, std::uint32_t request) = 0;
};

}  // namespace sysapicpp
