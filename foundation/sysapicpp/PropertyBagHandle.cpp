/*
 * Turns the bag's HRESULT interface into typed values and exceptions. The constructor takes a
 * reference and refuses null, so the other methods use the bag without checking it. Reads go
 * through one shared template, except strings, which need their own buffer and conversion, while
 * writes pass the value on and check the result.
 */
#include "foundation/sysapicpp/PropertyBagHandle.h"

#include "foundation/sysapicpp/CqxBStr.h"
#include "foundation/sysapicpp/HResultException.h"
#include "foundation/sysapicpp/TextConversion.h"

namespace sysapicpp {
namespace {

constexpr char kSiteFile[] = "PropertyBagHandle.h";

constexpr qxerr::ErrorSite propertyBagSite(std::int32_t line) {
    return {kSiteFile, line, qx::identity::kComponentName, nullptr};
}

constexpr qxerr::ErrorSite kNullBagSite = propertyBagSite(39);
constexpr qxerr::ErrorSite kWriteSite = propertyBagSite(296);
constexpr qxerr::ErrorSite kReadSite = propertyBagSite(309);
constexpr qxerr::ErrorSite kRemoveSite = propertyBagSite(193);
constexpr qxerr::ErrorSite kIndexSite = propertyBagSite(318);

// The getter is passed as a member pointer, so one body serves the number, boolean and GUID reads.
// The value starts zeroed, so a getter that answers a positive HRESULT without writing gives zero.
template <class T, class Read>
T readValue(IzySysPropertyBag4* bag, std::uint32_t tag, Read read) {
    T value{};
    throwHResultException((bag->*read)(tag, &value), kReadSite);
    return value;
}

}  // namespace

PropertyBagHandle::PropertyBagHandle(IzySysPropertyBag4* bag)
    : bag_(CQXComPtr<IzySysPropertyBag4>::share(bag)) {
    // Checked once here. The class declares its copy operations and so has no implicit moves: a
    // moved-from handle is merely copied and keeps its bag.
    if (!bag_)
        throw UnexpectedException(kNullBagSite);
}

bool PropertyBagHandle::hasProperty(std::uint32_t tag) const {
    // Other success codes such as S_FALSE, and failures too, count as absent; nothing is thrown.
    return bag_->hasProperty(tag) == S_OK;
}

std::uint32_t PropertyBagHandle::getUInt32(std::uint32_t tag) const {
    return readValue<std::uint32_t>(bag(), tag, &IzySysPropertyBag::getUInt32);
}

std::int32_t PropertyBagHandle::getInt32(std::uint32_t tag) const {
    return readValue<std::int32_t>(bag(), tag, &IzySysPropertyBag::getInt32);
}

bool PropertyBagHandle::getBool(std::uint32_t tag) const {
    return readValue<std::int32_t>(bag(), tag, &IzySysPropertyBag::getBool) != 0;
}

bool PropertyBagHandle::getFlag(std::uint32_t tag) const {
    // A stored 2 is false here, while getBool takes any non-zero value as true.
    return getUInt32(tag) == 1;
}

GUID PropertyBagHandle::getGuid(std::uint32_t tag) const {
    return readValue<GUID>(bag(), tag, &IzySysPropertyBag::getGuid);
}

std::string PropertyBagHandle::getString(std::uint32_t tag) const {
    CqxBStr text;
    const HRESULT result = bag_->getString(tag, text.address());
    throwHResultException(result, kReadSite);
    // A positive result other than S_OK passes the check above, so the text is ignored then.
    return result == S_OK ? toUtf8(text.get()) : std::string();
}

void PropertyBagHandle::setString(std::uint32_t tag, const std::string& value) const {
    // The temporary wide string lives until the whole statement ends, so its pointer stays valid
    // during the call.
    throwHResultException(bag_->setString(tag, toWideString(value).c_str()), kWriteSite);
}

void PropertyBagHandle::setUInt32(std::uint32_t tag, std::uint32_t value) const {
    throwHResultException(bag_->setUInt32(tag, value), kWriteSite);
}

void PropertyBagHandle::setInt32(std::uint32_t tag, std::int32_t value) const {
    throwHResultException(bag_->setInt32(tag, value), kWriteSite);
}

void PropertyBagHandle::setBool(std::uint32_t tag, bool value) const {
    throwHResultException(bag_->setBool(tag, value ? 1 : 0), kWriteSite);
}

void PropertyBagHandle::setGuid(std::uint32_t tag, const GUID& value) const {
    throwHResultException(bag_->setGuid(tag, value), kWriteSite);
}

void PropertyBagHandle::setDouble(std::uint32_t tag, double value) const {
    throwHResultException(bag_->setDouble(tag, value), kWriteSite);
}

void PropertyBagHandle::removeProperty(std::uint32_t tag) const {
    throwHResultException(bag_->removeProperty(tag), kRemoveSite);
}

std::uint32_t PropertyBagHandle::indexedTag(std::uint32_t base, std::uint32_t index,
                                            std::uint32_t largestIndex) {
    // The bound is inclusive: with base 0x1000 and largest index 7, index 7 gives 0x1007 and index
    // 8 throws.
    if (index > largestIndex)
        throw FailException(kIndexSite);
    return base + index;
}

}  // namespace sysapicpp
