#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "attributes/iviFgen/IviFgenAttributeSetter.h"
#include "attributes/iviFgen/conversion/conversion.h"
#include "frameworks/enums/TriggerType.h"

namespace qxVelmarQXFgenPlugin {

// The setter of an IVI start-trigger adapter: conversion(coerced value) gives the start trigger, whose type
// goes through the trigger-type writer first, then its source name through the target writer. When the
// second write fails the type is put back with the adapter. The adapter then reads the trigger as
// presentation(type, source) gives it, whichever spelling set it and whatever the trigger was before
// (QXFGEN_VAL_EXTERNAL reads back as QXFGEN_VAL_PFI_0, "TTL0" as "PXI_TRIG0").
template <typename IviT, auto conversion, auto presentation>
class StartTriggerSetter : public IviFgenAttributeSetter<IviT, std::string> {
public:
    using IviFgenAttributeSetter<IviT, std::string>::IviFgenAttributeSetter;

    void setTriggerTypeWriter(midt::AttributeDesiredWriterAccessor<TriggerType>* writer) {
        typeWriter_ = writer;
    }
    std::vector<const iattr::AttributeInfoBaseInterface*> writtenAttributes() const override {
        return this->lentAttributes(this->lentTargetWriter(), typeWriter_);
    }

protected:
    void write(iattr::AttributeInterface<IviT>& attribute) override {
        auto& typeWriter = this->wired(typeWriter_, attribute);
        auto& sourceWriter = this->targetWriter(attribute);
        const StartTrigger trigger = conversion(attribute.getCoerced());
        typeWriter.setDesired(trigger.type);
        sourceWriter.setDesired(trigger.source);
        attribute.setCoerced(presentation(trigger.type, trigger.source));
    }
    typename IviFgenAttributeSetter<IviT, std::string>::Undo keepTargets(
        const iattr::AttributeInterface<IviT>& attribute) override {
        return [type = this->kept(this->wired(typeWriter_, attribute)),
                source = this->kept(this->targetWriter(attribute))] {
            source();
            type();
        };
    }
    void resetTargets(iattr::AttributeInterface<IviT>& attribute) override {
        this->resetInternal(this->wired(typeWriter_, attribute));
        this->resetInternal(this->targetWriter(attribute));
    }

private:
    midt::AttributeDesiredWriterAccessor<TriggerType>* typeWriter_ = nullptr;
};

// QXFGEN_ATTR_TRIGGER_SOURCE (an integer code) to the start trigger.
using TriggerSourceIVIFgenAttributeSetter =
    StartTriggerSetter<std::int32_t, &iviTriggerSourceToStartTrigger, &startTriggerToIviTriggerSource>;
// IVIFGEN_ATTR_START_TRIGGER_SOURCE (a text) to the start trigger.
using StartTriggerSourceIVIFgenAttributeSetter =
    StartTriggerSetter<std::string, &normalizeStartTriggerSource, &startTriggerToIviStartTriggerSource>;

}  // namespace qxVelmarQXFgenPlugin
