#pragma once

#include <string>

#include "attributes/IviAdapterInterface.h"

namespace qxVelmarQXFgenPlugin {

// The owner side of the adapter views the device expert makes.
class AdapterViewInterface {
public:
    virtual ~AdapterViewInterface() = default;
};

// The adapter side of a catalogue attribute that is not an adapter object itself: the setup and resolver
// builders reach the attribute through it, and the writers they lend are kept here. A user's set of the
// attribute stores its own value only; it reaches the internal attribute once the attribute is an adapter
// object with a converting setter, which the device expert then takes instead of a view.
//
// Thread: that of the tree. The attribute must outlive the view; the view must outlive the builders.
template <typename Presented, typename Internal,
          typename Interface = IviAdapterInterface<Presented, Internal>>
class AttributeAdapterView : public Interface, public AdapterViewInterface {
public:
    explicit AttributeAdapterView(atat::Attribute<Presented>& attribute) : attribute_(attribute) {}

    atat::Attribute<Presented>& attribute() override { return attribute_; }
    void setTargetWriter(midt::AttributeDesiredWriterAccessor<Internal>* writer) override {
        target_ = writer;
    }
    midt::AttributeDesiredWriterAccessor<Internal>* targetWriter() const { return target_; }

private:
    atat::Attribute<Presented>& attribute_;
    midt::AttributeDesiredWriterAccessor<Internal>* target_ = nullptr;
};

// The start trigger's IVI views also keep the trigger-type writer.
template <typename Presented>
class StartTriggerAdapterView
    : public AttributeAdapterView<Presented, std::string, StartTriggerAdapterInterface<Presented>> {
public:
    using AttributeAdapterView<Presented, std::string,
                               StartTriggerAdapterInterface<Presented>>::AttributeAdapterView;

    void setTriggerTypeWriter(midt::AttributeDesiredWriterAccessor<TriggerType>* writer) override {
        typeWriter_ = writer;
    }
    midt::AttributeDesiredWriterAccessor<TriggerType>* triggerTypeWriter() const { return typeWriter_; }

private:
    midt::AttributeDesiredWriterAccessor<TriggerType>* typeWriter_ = nullptr;
};

}  // namespace qxVelmarQXFgenPlugin
