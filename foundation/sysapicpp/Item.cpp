/*
 * Supplies the default body of the operations that an item may leave out. They all end in one
 * helper, which throws NotImplException, so a caller sees E_NOTIMPL unless the item overrides the
 * operation.
 */
#include "foundation/sysapicpp/Item.h"

#include "foundation/sysapicpp/HResultException.h"

namespace sysapicpp {

namespace {

// The site records outlive the exception that points at them.
[[noreturn]] void raiseItemOperationNotImplemented() {
    // One record serves all the defaults, so the exception's detail is the same whichever
    // operation was called and does not tell which one is missing.
    static constexpr qxerr::ErrorSite kItemNotImplementedSite{"sysapicpp/Item", 21,
                                                              qx::identity::kComponentName, nullptr};
    throw NotImplException(kItemNotImplementedSite);
}

}  // namespace

// Even the answer 0, "not provided", needs an override. The body has no return statement because
// the helper is marked [[noreturn]].
std::int32_t Item::providesProperty(std::uint32_t) {
    raiseItemOperationNotImplemented();
}
void Item::load() {
    raiseItemOperationNotImplemented();
}
bool Item::requestUpdate(const TagList&) {
    raiseItemOperationNotImplemented();
}
CQXComPtr<IzySysPropertyBag4> Item::getProperties() {
    raiseItemOperationNotImplemented();
}
// The out text stays as the caller set it, and the same holds for the out parameters of the
// operations below; they mean nothing after the exception.
void Item::rename(const std::string&, std::int32_t, std::string&) {
    raiseItemOperationNotImplemented();
}
void Item::checkProperties(const PropertyBagHandle&, const TagList&, TagSet&, std::string&) {
    raiseItemOperationNotImplemented();
}
void Item::setProperties(const PropertyBagHandle&, const TagList&, std::int32_t&, std::string&) {
    raiseItemOperationNotImplemented();
}
void Item::reset(std::uint32_t, std::int32_t&, std::string&) {
    raiseItemOperationNotImplemented();
}
void Item::selfTest(std::uint32_t, std::string&) {
    raiseItemOperationNotImplemented();
}
void Item::selfCalibrate(std::string&) {
    raiseItemOperationNotImplemented();
}
std::string Item::updateFirmware(bool, std::uint32_t) {
    raiseItemOperationNotImplemented();
}
void Item::updateFirmwareFromImage(const std::string&, bool, const std::string&,
                                   CQXComPtr<IzySysFirmwareImage>&, bool&) {
    raiseItemOperationNotImplemented();
}
void Item::updateFirmwareToVersion(const std::string&, bool, const std::string&, std::int32_t&) {
    raiseItemOperationNotImplemented();
}
void Item::firmwareRequest4(const std::string&) {
    raiseItemOperationNotImplemented();
}
void Item::firmwareRequest5(std::int32_t&, std::int32_t&, std::string&) {
    raiseItemOperationNotImplemented();
}

}  // namespace sysapicpp
