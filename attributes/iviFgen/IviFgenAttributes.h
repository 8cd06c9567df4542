#pragma once

#include <memory>
#include <string>

#include "attributes/iviFgen/IviFgenAttributeWrapper.h"
#include "attributes/iviFgen/StartTriggerSourceSetters.h"
#include "attributes/iviFgen/conversion/conversion.h"
#include "attributes/table/TerminalNameCheck.h"
#include "frameworks/enums/TerminalConfiguration.h"

// The IVI Fgen class views of the device expert's internal attributes. Each is built in place by its
// attribute group as (context, identifier, default) and handed to the builders named beside it.
namespace qxVelmarQXFgenPlugin {

// The start-trigger adapters: their target writer takes the start trigger source (QXFGEN_ATTR_DIGITAL_EDGE_START_TRIGGER_SOURCE) and a second
// writer the start trigger type (QXFGEN_ATTR_START_TRIGGER_TYPE), both lent by the start-trigger setup builder.
template <typename IviT, typename SetterT>
class StartTriggerIviFgenAttribute
    : public IviFgenAttributeWrapper<IviT, std::string, StartTriggerAdapterInterface<IviT>> {
public:
    StartTriggerIviFgenAttribute(const AttributeContext& context, std::uint32_t id, const IviT& defaultValue)
        : IviFgenAttributeWrapper<IviT, std::string, StartTriggerAdapterInterface<IviT>>(
              context, id, defaultValue,
              std::make_unique<SetterT>(detail::smartStateSetterOf<IviT>(context))) {}

    void setTriggerTypeWriter(midt::AttributeDesiredWriterAccessor<TriggerType>* writer) override {
        static_cast<SetterT&>(this->setter()).setTriggerTypeWriter(writer);
    }
};

// QXFGEN_ATTR_UPDATE_CLOCK_SOURCE over the sample clock source name (QXFGEN_ATTR_SAMPLE_CLOCK_SOURCE); read back by an IVI
// resolver builder through sampleClockSourceToUpdateClockSource.
template <typename IviT>
using UpdateClockSourceObsoleteFgenAttribute =
    UnaryConversionIviFgenAttribute<IviT, std::string, &updateClockSourceToSampleClockSource>;

// QXFGEN_ATTR_REF_CLOCK_SOURCE over the reference clock source name (QXFGEN_ATTR_REFERENCE_CLOCK_SOURCE); read back by the
// reference-clock builder.
template <typename IviT>
using RefClockSourceIVIFgenAttribute =
    UnaryConversionIviFgenAttribute<IviT, std::string, &refClockSourceName>;

// IVIFGEN_ATTR_TERMINAL_CONFIGURATION over QXFGEN_ATTR_TERMINAL_CONFIGURATION; read back
// by an IVI resolver builder through terminalConfigurationToIvi.
template <typename IviT>
using TerminalConfigurationIVIFgenAttribute =
    UnaryConversionIviFgenAttribute<IviT, TerminalConfiguration, &iviToTerminalConfiguration>;

// QXFGEN_ATTR_TRIGGER_SOURCE over the start trigger; read back through
// startTriggerToIviTriggerSource.
template <typename IviT>
using TriggerSourceIVIFgenAttribute = StartTriggerIviFgenAttribute<IviT, TriggerSourceIVIFgenAttributeSetter>;

// IVIFGEN_ATTR_START_TRIGGER_SOURCE over the start trigger; read back through
// startTriggerToIviStartTriggerSource.
template <typename IviT>
using StartTriggerSourceIVIFgenAttribute =
    StartTriggerIviFgenAttribute<IviT, StartTriggerSourceIVIFgenAttributeSetter>;

}  // namespace qxVelmarQXFgenPlugin
