/*
 * Answers typed attribute reads by one of two paths, picked by readsAsSet: forwarding to the
 * wrapped reads, or taking the attribute's desired value directly from the registry. The registry
 * path does not use the IVI wrapper and needs the C++ type the driver keeps the value in, which
 * the method for each value type settles. readValuesAsSet has to be called before the reads it
 * should affect, since the flag is looked at anew on each read that can take either path.
 */
#include "iviPlugin/session/ExportValueReads.h"

#include "iviPlugin/session/AttributeCastCache.h"
#include "iviPlugin/session/IntegerAttribute.h"

namespace qxVelmarQXFgenPlugin {
namespace {

// The value the user set, in the type the driver keeps it in.
template <class Kept, class Value>
void readAsSet(const atat::AttributeRegistry& registry, ViAttr id, ViConstString channelName, Value& value) {
    // getDesired gives the kept type and the cast turns it into the type the read returns, so Kept
    // has to suit the registered attribute while Value follows the caller.
    value = static_cast<Value>(findPublicAPIAttributeCached<Kept>(registry, id, channelName).getDesired());
}

}  // namespace

bool ExportValueReads::readsAsSet(ViAttr id, ViConstString channelName) const {
    // A null channel name is looked up as the empty name. With the flag off, the registry is not
    // asked at all.
    return asSet_ && registry_->isRegistered(id, channelName ? channelName : "");
}

void ExportValueReads::getAttributeViInt32(miivi::IviWrapperInterface& wrapper, ViConstString channelName,
                                           ViAttr attributeId, ViInt32& value) {
    if (!readsAsSet(attributeId, channelName))
        return reads_->getAttributeViInt32(wrapper, channelName, attributeId, value);
    // Integers go through findIntegerAttribute instead of readAsSet, so no kept type is named
    // here.
    value = findIntegerAttribute(*registry_, attributeId, channelName).getDesired();
}

void ExportValueReads::getAttributeViInt64(miivi::IviWrapperInterface& wrapper, ViConstString channelName,
                                           ViAttr attributeId, ViInt64& value) {
    if (!readsAsSet(attributeId, channelName))
        return reads_->getAttributeViInt64(wrapper, channelName, attributeId, value);
    readAsSet<long>(*registry_, attributeId, channelName, value);
}

void ExportValueReads::getAttributeViReal64(miivi::IviWrapperInterface& wrapper, ViConstString channelName,
                                            ViAttr attributeId, ViReal64& value) {
    if (!readsAsSet(attributeId, channelName))
        return reads_->getAttributeViReal64(wrapper, channelName, attributeId, value);
    readAsSet<double>(*registry_, attributeId, channelName, value);
}

void ExportValueReads::getAttributeViString(miivi::IviWrapperInterface& wrapper, ViConstString channelName,
                                            ViAttr attributeId, std::string& value) {
    if (!readsAsSet(attributeId, channelName))
        return reads_->getAttributeViString(wrapper, channelName, attributeId, value);
    readAsSet<std::string>(*registry_, attributeId, channelName, value);
}

void ExportValueReads::getAttributeViBoolean(miivi::IviWrapperInterface& wrapper, ViConstString channelName,
                                             ViAttr attributeId, ViBoolean& value) {
    if (!readsAsSet(attributeId, channelName))
        return reads_->getAttributeViBoolean(wrapper, channelName, attributeId, value);
    // Read into a bool first and then mapped, so that the caller gets exactly VI_TRUE or VI_FALSE.
    bool set = false;
    readAsSet<bool>(*registry_, attributeId, channelName, set);
    value = set ? VI_TRUE : VI_FALSE;
}

// The driver keeps no address nor session among its attributes.
void ExportValueReads::getAttributeViAddr(miivi::IviWrapperInterface& wrapper, ViConstString channelName,
                                          ViAttr attributeId, ViAddr& value) {
    reads_->getAttributeViAddr(wrapper, channelName, attributeId, value);
}

void ExportValueReads::getAttributeViSession(miivi::IviWrapperInterface& wrapper, ViConstString channelName,
                                             ViAttr attributeId, ViSession& value) {
    reads_->getAttributeViSession(wrapper, channelName, attributeId, value);
}

}  // namespace qxVelmarQXFgenPlugin
