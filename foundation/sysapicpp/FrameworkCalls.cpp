/*
 * Carries out the framework operations by turning UTF-8 arguments into wide strings, calling the
 * service, passing the HRESULT through a check and converting the out parameters back into C++
 * values. Operations that the base interface does not offer first query the held framework for the
 * interface that declares them. The shared state is framework_, which must be set by the
 * constructor, instantiate or frameworkAddress before an operation can reach the service, and
 * notificationHandler_, which is created on first use and then kept.
 */
#include "foundation/sysapicpp/FrameworkCalls.h"

#include "foundation/sysapicpp/CqxBStr.h"
#include "foundation/sysapicpp/EnumeratorLists.h"
#include "foundation/sysapicpp/HResultException.h"
#include "foundation/sysapicpp/InterfaceIds.h"
#include "foundation/sysapicpp/PropertyBagCollection.h"
#include "foundation/sysapicpp/TextConversion.h"

namespace sysapicpp {
namespace {

// The line of each operation's raise site.
enum SiteLine : std::int32_t {
    // These values are data reported with an error, not positions in this file, so moving code
    // does not call for changing them. An operation gives the same value to the framework check
    // and the result check, so both failures carry one site.
    kInstantiateLine = 33,
    kCreatePropertyBagLine = 215,
    kEnumItemsLine = 230,
    kFindItemsLine = 247,
    kEnumItemNamesLine = 261,
    kGetItemLine = 287,
    kEnumExpertsLine = 302,
    kRegisterNotificationHandlerLine = 329,
    // Refreshing has two values, so a rejected empty tag list can be told apart from a failed
    // service call.
    kRefreshWithoutTagsLine = 349,
    kRefreshItemPropertiesLine = 354,
    kSetLocaleLine = 362,
    kRequestLine = 368,
    kRenameItemLine = 384,
    kSelfTestLine = 403,
    kSetItemAliasLine = 418,
    kGetItemNameLine = 426,
    kDeleteItemLine = 441,
    kGetItemDescriptionLine = 454,
    kCopyItemLine = 470,
    kAddItemLine = 487,
    kMoveItemLine = 499,
    kRunItemActionLine = 515,
    kRequestWithFlagLine = 523,
    kCheckItemLine = 539,
    kCreateItemLine = 556,
    kResetItemLine = 585,
    kEnumExpertItemsLine = 596,
    kImportItemsLine = 666,
    kExportItemLine = 688,
    kSendItemRequestLine = 711,
    kQueryItemRequestLine = 727,
    kQueryExpertRequestLine = 742,
};

// The file name is the same for all operations, so the line alone tells which one raised the
// error.
qxerr::ErrorSite frameworkHandleSite(std::int32_t line) {
    return {"FrameworkHandle.h", line, qx::identity::kComponentName, nullptr};
}

// Raises for a negative result only: S_OK (0) and S_FALSE (1) pass, while E_FAIL (0x80004005,
// negative as a signed 32-bit value) throws. errorText is taken by reference and read in the body,
// after the service has filled it; a raw pointer taken at the call site could be evaluated before
// the service call and miss the text. The default argument is an empty string that lives until the
// calling expression ends.
void check(std::int32_t line, HRESULT result, const CqxBStr& errorText = CqxBStr()) {
    throwHResultException(result, frameworkHandleSite(line), errorText.get());
}

// The service takes its switches as 32-bit integers, so a bool is passed as exactly 1 or 0.
std::int32_t flag(bool value) {
    return value ? 1 : 0;
}

// A text argument held in its wide form for the duration of the call.
class WideText {
public:
    // Converting in the constructor means that a text which cannot be converted raises before the
    // service is called.
    explicit WideText(const std::string& text) : wide_(toWideString(text)) {}
    // The pointer belongs to this object and must not be kept beyond it, so operations hold a
    // named local across the service call.
    operator const wchar_t*() const { return wide_.c_str(); }

private:
    qx::dsc::StringBase wide_;
};

std::vector<PropertyBagHandle> bagsAnswered(std::int32_t line, HRESULT result, IzySysEnumUnknown* items) {
    // The result is checked before the enumerator is read, because a failed call need not have
    // supplied one.
    check(line, result);
    return propertyBagsOf(items);
}

// An operation that answers one text and, on failure, the service's error text.
template <class Call>
std::string textAnswered(std::int32_t line, Call call) {
    // Both strings own what the service stores in them, so it is released on a normal return and
    // also when the check throws.
    CqxBStr output;
    CqxBStr errorText;
    check(line, call(output.address(), errorText.address()), errorText);
    return toUtf8(output.get());
}

PropertyBagHandle bagOf(std::int32_t line, IUnknown* item) {
    CQXComPtr<IzySysPropertyBag4> bag;
    // An item that refuses the property bag interface raises with the line of the calling
    // operation, just as a failed service call does.
    check(line, queryInterface(item, bag));
    return PropertyBagHandle(bag.get());
}

}  // namespace

// Members are destroyed in reverse order of declaration, so the handler's reference is dropped
// before the framework's. No registration is removed here; that takes a call to
// unregisterNotificationHandler.
FrameworkCalls::~FrameworkCalls() = default;

// Returns a borrowed pointer that callers must not release, since framework_ keeps the reference.
// Raising on null here lets operations dereference the answer directly.
IzySysFramework* FrameworkCalls::requireFramework(std::int32_t line) const {
    if (!framework_)
        throw UnexpectedException(frameworkHandleSite(line));
    return framework_.get();
}

template <class T>
CQXComPtr<T> FrameworkCalls::frameworkInterface(std::int32_t line) const {
    // The interface is queried anew for each operation and not cached; the caller's local holds
    // the reference for as long as the call needs it. A missing framework, a refused query and a
    // successful query that yields null all raise with the same line.
    CQXComPtr<T> answered;
    check(line, queryInterface(requireFramework(line), answered));
    if (!answered)
        throw UnexpectedException(frameworkHandleSite(line));
    return answered;
}

void FrameworkCalls::instantiate() {
    // Creation goes into a local, so a failed attempt leaves a framework that is already held in
    // place. Only a non-null result replaces it.
    CQXComPtr<IzySysFramework> created;
    check(kInstantiateLine, qxsysInstantiateFramework2(1, 0, created.address()));
    if (!created)
        throw UnexpectedException(frameworkHandleSite(kInstantiateLine));
    framework_ = std::move(created);
}

// Creates the handler once and then returns the same object. A listener may therefore be set
// before or after registration: both paths reach the object that the service was given.
NotificationHandlerObject& FrameworkCalls::notificationHandler() {
    if (!notificationHandler_)
        notificationHandler_ = NotificationHandlerObject::createInstance(nullptr);
    return *notificationHandler_.get();
}

void FrameworkCalls::setNotificationListener(NotificationListener listener) {
    notificationHandler().setListener(std::move(listener));
}

PropertyBagHandle FrameworkCalls::createPropertyBag() {
    // The service answers a plain IUnknown, so two checked steps are needed: the creation itself,
    // then the query for the property bag interface.
    CQXComPtr<IUnknown> created;
    check(kCreatePropertyBagLine,
          requireFramework(kCreatePropertyBagLine)->createPropertyBag(created.address()));
    return bagOf(kCreatePropertyBagLine, created.get());
}

std::vector<PropertyBagHandle> FrameworkCalls::enumItems(const std::string& target) {
    // The text is converted before the framework is looked up, so with both an unconvertible
    // target and no framework, the conversion error is the one raised.
    const WideText wideTarget(target);
    CQXComPtr<IzySysEnumUnknown> items;
    // The result gets its own statement because the evaluation order of arguments is unspecified:
    // inside a single bagsAnswered call, items.get() could be read while still null, before the
    // service fills it.
    const HRESULT result = requireFramework(kEnumItemsLine)->enumItems(wideTarget, items.address());
    return bagsAnswered(kEnumItemsLine, result, items.get());
}

std::vector<PropertyBagHandle> FrameworkCalls::findItems(const std::string& target, std::uint32_t searchMode,
                                                         const PropertyBagHandle& filter) {
    const WideText wideTarget(target);
    CQXComPtr<IzySysEnumUnknown> items;
    const HRESULT result =
        requireFramework(kFindItemsLine)->findItems(wideTarget, searchMode, filter.bag(), items.address());
    return bagsAnswered(kFindItemsLine, result, items.get());
}

std::vector<std::string> FrameworkCalls::enumItemNames(const std::string& target) {
    const WideText wideTarget(target);
    CQXComPtr<IzySysEnumStringList> names;
    check(kEnumItemNamesLine,
          requireFramework(kEnumItemNamesLine)->enumItemNames(wideTarget, names.address()));
    // Read in a statement after the check, so get() sees the enumerator that the service stored.
    return namesOf(names.get());
}

PropertyBagHandle FrameworkCalls::getItem(const std::string& name) {
    const WideText wideName(name);
    CQXComPtr<IUnknown> item;
    check(kGetItemLine, requireFramework(kGetItemLine)->getItem(wideName, item.address()));
    return bagOf(kGetItemLine, item.get());
}

std::vector<CQXComPtr<IUnknown>> FrameworkCalls::enumExperts(const std::string& target) {
    const WideText wideTarget(target);
    CQXComPtr<IzySysEnumUnknown> experts;
    check(kEnumExpertsLine, requireFramework(kEnumExpertsLine)->enumExperts(wideTarget, experts.address()));
    // Unlike items, experts are handed back as counted IUnknown references without a query for a
    // property bag, so callers ask for the interface they need.
    return referencesOf(experts.get());
}

void FrameworkCalls::registerNotificationHandler(const std::string& target, std::uint64_t eventMask) {
    const WideText wideTarget(target);
    // Looking up the framework first means that no handler is created when there is nothing to
    // register it with.
    IzySysFramework* framework = requireFramework(kRegisterNotificationHandlerLine);
    check(kRegisterNotificationHandlerLine,
          framework->setNotificationHandler(wideTarget, eventMask, &notificationHandler()));
}

// Takes a target that is already wide and ignores the result because nothing may be thrown here:
// an exception from a conversion or a check would end the program in a noexcept function. The zero
// mask and null handler stand for removal. notificationHandler_ itself is kept for the next
// registration.
void FrameworkCalls::unregisterNotificationHandler(const wchar_t* target) noexcept {
    if (framework_)
        framework_->setNotificationHandler(target, 0, nullptr);
}

void FrameworkCalls::refreshItemProperties(zySysHandle item, const std::vector<std::uint32_t>& tags,
                                           bool inBackground) {
    // Tested before the framework lookup, so an empty list raises InvalidArgException even when no
    // framework is held.
    if (tags.empty())
        throw InvalidArgException(frameworkHandleSite(kRefreshWithoutTagsLine));
    check(kRefreshItemPropertiesLine,
          requireFramework(kRefreshItemPropertiesLine)
              ->refreshItemProperties(item, static_cast<std::uint32_t>(tags.size()), tags.data(),
                                      flag(inBackground)));
}

void FrameworkCalls::setLocale(const std::string& target, std::uint32_t localeId) {
    const WideText wideTarget(target);
    check(kSetLocaleLine, requireFramework(kSetLocaleLine)->setLocale(wideTarget, localeId));
}

HRESULT FrameworkCalls::request(std::uint32_t requestId, const void* input, void* output) {
    // Both raw pointers go to the service unchanged. The result is returned as well as checked,
    // because non-negative codes such as S_FALSE do not raise and the caller may need to tell them
    // from S_OK.
    const HRESULT result = requireFramework(kRequestLine)->request(requestId, input, output);
    check(kRequestLine, result);
    return result;
}

RenameResult FrameworkCalls::renameItem(const std::string& oldName, const std::string& newName,
                                        std::int32_t flags) {
    const WideText wideOld(oldName);
    const WideText wideNew(newName);
    std::int32_t otherRenamed = 0;
    CqxBStr otherOld;
    CqxBStr otherNew;
    check(kRenameItemLine,
          requireFramework(kRenameItemLine)
              ->renameItem(wideOld, wideNew, flags, &otherRenamed, otherOld.address(), otherNew.address()));
    // The comparison is with zero, so 1 and -1 both count as true. The flag starts at 0 and reads
    // as false if the service leaves it unwritten.
    return {otherRenamed != 0, toUtf8(otherOld.get()), toUtf8(otherNew.get())};
}

FlagAndText FrameworkCalls::selfTest(zySysHandle item, bool thorough) {
    // A test that runs but does not pass is not an error: with S_OK and passed at 0 the caller
    // receives false and the report. A negative HRESULT raises instead, with errorText as the
    // message, and the report is dropped.
    std::int32_t passed = 0;
    CqxBStr report;
    CqxBStr errorText;
    check(kSelfTestLine,
          requireFramework(kSelfTestLine)
              ->selfTest(item, flag(thorough), &passed, report.address(), errorText.address()),
          errorText);
    return {passed != 0, toUtf8(report.get())};
}

void FrameworkCalls::setItemAlias(const std::string& target, const std::string& name,
                                  const std::string& alias) {
    // All three texts are converted before the service is called, so a failing conversion cannot
    // leave a half-applied change.
    const WideText wideTarget(target);
    const WideText wideName(name);
    const WideText wideAlias(alias);
    check(kSetItemAliasLine,
          requireFramework(kSetItemAliasLine)->setItemAlias(wideTarget, wideName, wideAlias));
}

std::string FrameworkCalls::getItemName(zySysHandle item, std::uint32_t index) {
    CqxBStr name;
    check(kGetItemNameLine, requireFramework(kGetItemNameLine)->getItemName(item, index, name.address()));
    return toUtf8(name.get());
}

void FrameworkCalls::deleteItem(const std::string& name, bool force) {
    const WideText wideName(name);
    check(kDeleteItemLine, requireFramework(kDeleteItemLine)->deleteItem(wideName, flag(force)));
}

std::string FrameworkCalls::getItemDescription(const std::string& name, bool detailed,
                                               std::uint32_t localeId) {
    const WideText wideName(name);
    CqxBStr description;
    check(kGetItemDescriptionLine,
          requireFramework(kGetItemDescriptionLine)
              ->getItemDescription(wideName, flag(detailed), localeId, description.address()));
    return toUtf8(description.get());
}

void FrameworkCalls::copyItem(const std::string& target, const std::string& name, const std::string& newName,
                              bool overwrite, zySysHandle session) {
    const WideText wideTarget(target);
    const WideText wideName(name);
    const WideText wideNewName(newName);
    check(kCopyItemLine, requireFramework(kCopyItemLine)
                             ->copyItem(wideTarget, wideName, wideNewName, flag(overwrite), session));
}

void FrameworkCalls::addItem(const std::string& target, const std::string& name,
                             const std::string& expertName, bool persistent) {
    const WideText wideTarget(target);
    const WideText wideName(name);
    const WideText wideExpert(expertName);
    check(kAddItemLine,
          requireFramework(kAddItemLine)->addItem(wideTarget, wideName, wideExpert, flag(persistent)));
}

void FrameworkCalls::moveItem(const std::string& name, const std::string& newTarget) {
    const WideText wideName(name);
    const WideText wideTarget(newTarget);
    check(kMoveItemLine, requireFramework(kMoveItemLine)->moveItem(wideName, wideTarget));
}

NumberAndText FrameworkCalls::runItemAction(const std::string& name, std::uint64_t action) {
    const WideText wideName(name);
    std::int32_t result = 0;
    CqxBStr report;
    CqxBStr errorText;
    check(kRunItemActionLine,
          requireFramework(kRunItemActionLine)
              ->runItemAction(wideName, action, &result, report.address(), errorText.address()),
          errorText);
    // The number is handed on as the service wrote it and is not judged here; a nonzero value such
    // as 5 is still a normal return, because only the HRESULT decides on failure.
    return {result, toUtf8(report.get())};
}

// The parameter is not called flag, as it is in the header, because that name would hide the
// flag() helper used in the body.
HRESULT FrameworkCalls::requestWithFlag(bool flagValue, const void* input, void* output) {
    const HRESULT result =
        requireFramework(kRequestWithFlagLine)->requestWithFlag(flag(flagValue), input, output);
    check(kRequestWithFlagLine, result);
    return result;
}

FlagAndText FrameworkCalls::checkItem(zySysHandle item, bool refresh, bool strict) {
    // The queried interface stays in a local so that its reference covers the call. A framework
    // that does not answer IzySysFramework2 raises here, before anything is run.
    const auto framework2 = frameworkInterface<IzySysFramework2>(kCheckItemLine);
    std::int32_t ok = 0;
    CqxBStr report;
    CqxBStr errorText;
    check(
        kCheckItemLine,
        framework2->checkItem(item, flag(refresh), flag(strict), &ok, report.address(), errorText.address()),
        errorText);
    return {ok != 0, toUtf8(report.get())};
}

CreateItemResult<PropertyBagHandle> FrameworkCalls::createItem(const std::string& target,
                                                               zySysHandle properties, bool checkOnly) {
    const WideText wideTarget(target);
    const auto framework2 = frameworkInterface<IzySysFramework2>(kCreateItemLine);
    CqxBStr name;
    CQXComPtr<IUnknown> item;
    CqxBStr errorText;
    check(kCreateItemLine,
          framework2->createItem(wideTarget, properties, flag(checkOnly), name.address(), item.address(),
                                 errorText.address()),
          errorText);
    CreateItemResult<PropertyBagHandle> result{toUtf8(name.get()), std::nullopt};
    // With checkOnly the result holds the name and no item, and the item pointer is not examined.
    // Otherwise the item must answer as a property bag, and a refusal raises although the service
    // call has already succeeded.
    if (!checkOnly)
        result.item = bagOf(kCreateItemLine, item.get());
    return result;
}

FlagAndText FrameworkCalls::resetItem(const std::string& name, std::uint32_t mode) {
    const WideText wideName(name);
    const auto framework2 = frameworkInterface<IzySysFramework2>(kResetItemLine);
    std::int32_t done = 0;
    CqxBStr report;
    CqxBStr errorText;
    check(kResetItemLine, framework2->resetItem(wideName, mode, &done, report.address(), errorText.address()),
          errorText);
    // As with selfTest, a zero done is reported to the caller as false together with the report,
    // not raised.
    return {done != 0, toUtf8(report.get())};
}

std::vector<PropertyBagHandle> FrameworkCalls::enumExpertItems(const std::string& expertName) {
    const WideText wideExpert(expertName);
    const auto framework3 = frameworkInterface<IzySysFramework3>(kEnumExpertItemsLine);
    CQXComPtr<IzySysEnumUnknown> items;
    // Kept separate from the next statement for the same reason as in enumItems: the enumerator
    // must be read after the service has stored it.
    const HRESULT result = framework3->enumExpertItems(wideExpert, items.address());
    return bagsAnswered(kEnumExpertItemsLine, result, items.get());
}

void FrameworkCalls::importItems(const std::string& target, const std::vector<IzySysPropertyBag4*>& items,
                                 const std::optional<std::vector<IzySysPropertyBag4*>>& removedItems,
                                 std::int32_t policy, const std::vector<zySysValuePair>& pairs, bool merge,
                                 std::uint8_t options) {
    const WideText wideTarget(target);
    const auto framework3 = frameworkInterface<IzySysFramework3>(kImportItemsLine);
    // Both collections are held here until the service call is over, since the service receives
    // only borrowed pointers to them.
    CQXComPtr<IzySysPropertyBagCollection> itemCollection;
    CQXComPtr<IzySysPropertyBagCollection> removedCollection;
    createPropertyBagCollection(items, itemCollection);
    // Without a list of removed items the collection stays null and the service receives a null
    // pointer; a list that is present but empty takes the creation path instead.
    if (removedItems)
        createPropertyBagCollection(*removedItems, removedCollection);
    CQXComPtr<IzySysEnumUnknown> failed;
    // With no pairs the count is 0 and data() may be null, so the count decides whether the
    // pointer is to be read.
    const HRESULT result = framework3->importItems(wideTarget, itemCollection.get(), removedCollection.get(),
                                                   policy, static_cast<std::uint32_t>(pairs.size()),
                                                   pairs.data(), flag(merge), options, failed.address());
    // Tested directly instead of through check, because the exception has to carry the failed
    // entries as references that outlive the local enumerator. A non-negative result such as
    // S_FALSE returns normally and the entries are not read.
    if (result < 0)
        throw ImportException(result, frameworkHandleSite(kImportItemsLine), referencesOf(failed.get()));
}

TwoTexts FrameworkCalls::exportItem(const std::string& name, bool includeHidden, std::int32_t format,
                                    const std::string& destination, std::uint32_t options,
                                    zySysHandle session) {
    const WideText wideName(name);
    const WideText wideDestination(destination);
    const auto framework4 = frameworkInterface<IzySysFramework4>(kExportItemLine);
    CqxBStr location;
    CqxBStr summary;
    // This call has no out parameter for an error text, so a failure is raised with the empty
    // default.
    check(kExportItemLine, framework4->exportItem(wideName, flag(includeHidden), format, wideDestination,
                                                  options, session, location.address(), summary.address()));
    return {toUtf8(location.get()), toUtf8(summary.get())};
}

std::string FrameworkCalls::sendItemRequest(const std::string& name, std::uint32_t request,
                                            const std::string& input) {
    const WideText wideName(name);
    const WideText wideInput(input);
    const auto framework5 = frameworkInterface<IzySysFramework5>(kSendItemRequestLine);
    // Capturing by reference holds because textAnswered invokes the callable before it returns,
    // while the wide texts and the interface are still in scope.
    return textAnswered(kSendItemRequestLine, [&](zySysBStr* output, zySysBStr* errorText) {
        return framework5->sendItemRequest(wideName, request, wideInput, output, errorText);
    });
}

std::string FrameworkCalls::queryItemRequest(const std::string& name, std::uint32_t request) {
    const WideText wideName(name);
    const auto framework5 = frameworkInterface<IzySysFramework5>(kQueryItemRequestLine);
    return textAnswered(kQueryItemRequestLine, [&](zySysBStr* output, zySysBStr* errorText) {
        return framework5->queryItemRequest(wideName, request, output, errorText);
    });
}

std::string FrameworkCalls::queryExpertRequest(const std::string& expertName, std::uint32_t request) {
    const WideText wideExpert(expertName);
    // This request belongs to the extension interface, not to a numbered framework version, but it
    // is queried from the same framework object.
    const auto extension = frameworkInterface<IzySysFrameworkExtension>(kQueryExpertRequestLine);
    return textAnswered(kQueryExpertRequestLine, [&](zySysBStr* output, zySysBStr* errorText) {
        return extension->queryExpertRequest(wideExpert, request, output, errorText);
    });
}

}  // namespace sysapicpp
