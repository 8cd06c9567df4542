#pragma once

#include <string>
#include <vector>

#include "frameworks/atat/attributes/Attribute.h"
#include "frameworks/enums/TriggerType.h"
#include "frameworks/iattr/AttributeInfoBaseInterface.h"
#include "frameworks/midt/accessors/AttributeDesiredWriterAccessor.h"

namespace qxVelmarQXFgenPlugin {

// An attribute that presents an internal attribute under another identifier or type (the IVI class and
// lockstep views). A user's set of the presented attribute writes the internal attribute's desired value
// through the writer that a setup builder lends it; a resolver builder stores the internal value, converted
// back, into the presented attribute. The builders hold adapters without owning them; an adapter keeps the
// lent writer only while the builder lives, which the expert's teardown order (builders first) ensures.
// What every view is, whatever its types: a set of it writes other attributes.
class IviAdapterBase {
public:
    // The internal attributes a user's set of the view writes; none while no builder lent their writers,
    // and none for a view whose set keeps its own value only.
    virtual std::vector<const iattr::AttributeInfoBaseInterface*> writtenAttributes() const { return {}; }

protected:
    virtual ~IviAdapterBase() = default;
};

template <typename Presented, typename Internal>
class IviAdapterInterface : public IviAdapterBase {
public:
    virtual atat::Attribute<Presented>& attribute() = 0;
    virtual void setTargetWriter(midt::AttributeDesiredWriterAccessor<Internal>* writer) = 0;

protected:
    ~IviAdapterInterface() override = default;
};

// The IVI start-trigger adapters: their target writer takes the trigger source name, a second writer the
// trigger type.
template <typename Presented>
class StartTriggerAdapterInterface : public IviAdapterInterface<Presented, std::string> {
public:
    virtual void setTriggerTypeWriter(midt::AttributeDesiredWriterAccessor<TriggerType>* writer) = 0;

protected:
    ~StartTriggerAdapterInterface() = default;
};

// Stores `value` into an adapter as the tree's own value, running the adapter's setter hooks.
template <typename Presented, typename Internal>
void storeInternally(IviAdapterInterface<Presented, Internal>& adapter, const Presented& value) {
    adapter.attribute().setWithSetterHooks(value, atat::Authorship::kSetInternally);
}

}  // namespace qxVelmarQXFgenPlugin
