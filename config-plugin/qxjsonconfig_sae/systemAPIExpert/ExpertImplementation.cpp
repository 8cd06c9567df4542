/*
 * Changes the set of configured devices and translates driver errors for the service. Deleting and
 * creating both open a transaction, check the request against the policy, edit the transaction's
 * data, commit, and only then mark the change in the item cache, so a failed commit leaves the
 * cache as it was. Errors leave as exceptions; translateCurrentException later turns them into an
 * HRESULT through a table and into a text in the language that setLocale stored.
 */
#include "config-plugin/qxjsonconfig_sae/systemAPIExpert/ExpertImplementation.h"

#include <boost/uuid/random_generator.hpp>
#include <boost/uuid/uuid.hpp>
#include <boost/uuid/uuid_io.hpp>

#include "config-plugin/qxjsonconfig/Keys.h"
#include "config-plugin/qxjsonconfig/SimplePolicy.h"
#include "config-plugin/qxjsonconfig_sae/propertyProvider/ItemName.h"
#include "config-plugin/qxjsonconfig_sae/systemAPIExpert/StatusText.h"
#include "config-plugin/qxjsonlh/Json.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"
#include "foundation/sysapicpp/HResultException.h"

namespace qxjsonconfig_sae {
namespace {

// The HRESULT of the codes from `first` to `last`.
struct StatusRange {
    // Both ends are included and compared as signed numbers, so the lower one must come first: -20
    // to -10 matches -15, while -10 to -20 matches nothing.
    std::int32_t first;
    std::int32_t last;
    HRESULT result;
};

constexpr StatusRange only(const qxerr::CatalogueEntry& entry, HRESULT result) {
    return {entry.code, entry.code, result};
}

namespace catalogue = qxerr::catalogue;

// Searched from the top and the first match wins, so a wide range placed above a single code would
// hide it. Codes that match no row become E_FAIL.
constexpr StatusRange kStatusResults[] = {
    {0, 0, S_OK},
    only(catalogue::kErrorSystemConfigurationFailure, static_cast<HRESULT>(0x80040370)),
    {catalogue::kErrorLeadingUnderscoreInString.code, catalogue::kErrorInvalidCharInString.code,
     static_cast<HRESULT>(0x8004037A)},
    only(catalogue::kErrorEmptyString, static_cast<HRESULT>(0x8004037A)),
    only(catalogue::kErrorNameTooLong, static_cast<HRESULT>(0x8004037A)),
    only(catalogue::kErrorDeviceInUseByOtherProcess, static_cast<HRESULT>(0x8004038E)),
    only(catalogue::kErrorAliasCollision, static_cast<HRESULT>(0x8004037B)),
    only(catalogue::kErrorCannotRemovePresentDevice, static_cast<HRESULT>(0x8004038F)),
    only(catalogue::kErrorNewBoardAliasInUse, ZYSYS_E_VALIDATION_VALUE),
    {catalogue::kErrorNewBoardVendorUnknown.code, catalogue::kErrorNewBoardSlotInvalid.code,
     ZYSYS_E_VALIDATION_VALUE},
    only(catalogue::kErrorCannotAddNonSimulatedDevice, ZYSYS_E_VALIDATION_VALUE),
    only(catalogue::kErrorNewBoardChassisNumberTooLarge, E_FAIL),
    only(catalogue::kErrorNewBoardPropertyMissing, ZYSYS_E_PROPERTY_NOT_FOUND),
    only(catalogue::kErrorNewBoardPropertyWrongType, ZYSYS_E_PROPERTY_TYPE_MISMATCH),
    only(catalogue::kErrorDeleteModeInvalid, ZYSYS_E_INVALID_MODE),
    only(catalogue::kErrorDevCannotBeAccessed, ZYSYS_E_VALIDATION_VALUE),
    only(catalogue::kErrorDeviceEntryNotFound, ZYSYS_E_ITEM_NOT_FOUND),
    only(catalogue::qxapalerr_resourceNotFound, ZYSYS_E_ITEM_NOT_FOUND),
    only(catalogue::qxapalerr_invalidText, static_cast<HRESULT>(0x80040382)),
    only(catalogue::qxapalerr_objectRemoved, static_cast<HRESULT>(0x80040383)),
    only(catalogue::qxapalerr_objectNotFound, static_cast<HRESULT>(0x80040383)),
    only(catalogue::qxapalerr_objectInvalid, static_cast<HRESULT>(0x80040383)),
    only(catalogue::qxapalerr_notSupported, E_NOTIMPL),
    only(catalogue::qxapalerr_memoryFull, E_OUTOFMEMORY),
};

}  // namespace

void ExpertImplementation::setLocale(std::uint32_t localeId) {
    // An unknown locale keeps the earlier choice, whereas translateCreationFailure falls back to
    // language 0.
    if (const std::optional<std::int32_t> language = messageLanguageOfLocale(localeId))
        languageIndex_.store(*language);
}

void ExpertImplementation::deleteItem(const std::string& name, std::uint32_t mode, std::int32_t& result,
                                      std::string&) {
    const std::string token = tokenFromItemName(name);
    ConfigurationTransaction transaction(services_);
    qxjsonconfig::SimplePolicy policy(&transaction.data());
    // Checked before the mode, so an entry that may not be deleted is reported as such even when
    // the mode is invalid too.
    policy.requireDeletable(transaction.data().getDeviceEntry(token));
    // Makes the check-only mode comparable: 0xFFFFFFFF becomes -1 and passes, while 3 and
    // 0xFFFFFFFE, which becomes -2, are refused.
    const auto signedMode = static_cast<std::int32_t>(mode);
    if (signedMode < -1 || signedMode > 2)
        QXERR_THROW_ENTRY(catalogue::kErrorDeleteModeInvalid,
                          [signedMode](qxerr::ElaborationBuilder& builder) {
                              builder.addUsageInt32("kUsageTypeInvalidValue", signedMode);
                          });
    transaction.data().removeDeviceEntry(token);
    // In mode -1 the entry has been removed only from the transaction's data, and without a commit
    // that removal is not written.
    if (signedMode >= 0) {
        transaction.commit(services_);
        cache_.markRemoved(name);
    }
    result = 0;
}

// Builds a complete entry under a fresh random token: the creator fills the persisted part from
// the bag, the attribute provider adds to both parts, and the policy then judges the result. A
// check goes through all of this, so it meets the same errors as a creation up to the point of
// writing.
std::string ExpertImplementation::createNewItem(const sysapicpp::PropertyBagHandle& bag,
                                                sysapicpp::TagSet& accepted, bool checkOnly) {
    qxjsonlh::OwnedNode persisted = qxjsonlh::createObject();
    qxjsonlh::OwnedNode runTime = qxjsonlh::createObject();
    const std::string token = boost::uuids::to_string(boost::uuids::random_generator()());
    // Opened before the creator runs, so the checks and the later write work on the same locked
    // configuration.
    ConfigurationTransaction transaction(services_);
    creator_.createNewItem(bag, transaction.data(), accepted, persisted.get());
    services_.attributes.provide(nullptr, &transaction.data(), persisted.get(), runTime.get());
    qxjsonconfig::SimplePolicy policy(&transaction.data());
    // Must follow provide, so that the policy sees the finished parts, and precede addDeviceEntry,
    // which takes both nodes away by move.
    policy.validateNewEntry(token, persisted.get(), runTime.get());
    if (checkOnly)
        return {};
    transaction.data().addDeviceEntry(token, std::move(persisted), std::move(runTime));
    transaction.commit(services_);
    const std::string name = itemNameFromToken(token);
    // Marked only after the commit, so the cache never learns of an entry that was not written.
    cache_.markAdded(name);
    return name;
}

HRESULT ExpertImplementation::translateCurrentException(std::string* text) {
    try {
        // Rethrows the exception being handled to find its type, so calling this outside a handler
        // would end the process.
        throw;
    } catch (qxerr::ExceptionBase& error) {
        reportStatusText(error.status(), static_cast<std::uint32_t>(languageIndex()), text);
        return hresultOfStatus(error.status().code);
    }
}

HRESULT ExpertImplementation::hresultOfStatus(std::int32_t code) {
    for (const StatusRange& range : kStatusResults)
        if (range.first <= code && code <= range.last)
            return range.result;
    return E_FAIL;
}

}  // namespace qxjsonconfig_sae
