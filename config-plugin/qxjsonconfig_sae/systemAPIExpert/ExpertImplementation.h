#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "config-plugin/qxjsonconfig_sae/deviceInterface/CreateNewItemInterface.h"
#include "config-plugin/qxjsonconfig_sae/propertyProvider/ItemName.h"
#include "config-plugin/qxjsonconfig_sae/systemAPIExpert/ItemServices.h"
#include "foundation/sysapicpp/ItemCache.h"
#include "foundation/sysapicpp/PropertyBagHandle.h"
#include "platform/qxsysapi/qxsysapi.h"

namespace qxjsonconfig_sae {

// The expert's work that is not an item's: the message language, deleting and creating configuration
// entries, and turning a driver error into an HRESULT with its text.
//
// Threads: any thread. Deleting and creating hold the locked configuration file; the item cache and the
// synchronized configuration lock themselves; the language is atomic.
class ExpertImplementation {
public:
    ExpertImplementation(sysapicpp::ItemCacheInterface& cache, const ConfigurationServices& services,
                         CreateNewItemInterface& creator)
        : cache_(cache), services_(services), creator_(creator) {}
    ExpertImplementation(const ExpertImplementation&) = delete;
    ExpertImplementation& operator=(const ExpertImplementation&) = delete;
    virtual ~ExpertImplementation() = default;

    // Windows locale identifiers of the six message languages; any other leaves the language unchanged.
    void setLocale(std::uint32_t localeId);
    std::int32_t languageIndex() const { return languageIndex_.load(); }

    // Mode -1 (as unsigned) only checks; 0 to 2 delete; others raise InvalidModeException without
    // writing. The result is always 0.
    void deleteItem(const std::string& name, std::uint32_t mode, std::int32_t& result, std::string& text);
    // The new simulated entry's item name (a version-4 UUID); check-only writes nothing and answers "".
    std::string createNewItem(const sysapicpp::PropertyBagHandle& bag, sysapicpp::TagSet& accepted,
                              bool checkOnly);

    // Inside an exception handler: handles only driver errors (qxerr::ExceptionBase), whose status it
    // maps to an HRESULT and, when `text` is given, renders in the current language. Others pass on.
    HRESULT translateCurrentException(std::string* text);

    static HRESULT hresultOfStatus(std::int32_t code);

private:
    sysapicpp::ItemCacheInterface& cache_;
    ConfigurationServices services_;
    CreateNewItemInterface& creator_;
    std::atomic<std::int32_t> languageIndex_{0};
};

}  // namespace qxjsonconfig_sae
