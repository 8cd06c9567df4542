#pragma once

#include <memory>
#include <string>

#include "attributes/iviFgen/IviFgenAttributeWrapper.h"
#include "attributes/iviFgen/StartTriggerSourceSetters.h"
#include "attributes/iviFgen/conversion.h"
#include "frameworks/enums/TerminalConfiguration.h"

// The IVI Fgen class views of the device expert's internal attributes. Each is built in place by its
// attribute group as (context, identifier, default) and handed to the builders named beside it.
namespace qxVelmarQXFgenPlugin {

// The start-trigger adapters: their target writer takes the start trigger source (1150281) and a second
// writer the start trigger type (1150280), both lent by the start-trigger setup builder.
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

// 1150106 QXFGEN_ATTR_UPDATE_CLOCK_SOURCE over the sample clock source name (1150112); read back by an IVI
// resolver builder through sampleClockSourceToUpdateClockSource.
template <typename IviT>
using UpdateClockSourceObsoleteFgenAttribute =
    UnaryConversionIviFgenAttribute<IviT, std::string, &updateClockSourceToSampleClockSource>;

// 1250002 QXFGEN_ATTR_REF_CLOCK_SOURCE over the reference clock source name (1150113); read back by the
// reference-clock builder.
template <typename IviT>
using RefClockSourceIVIFgenAttribute =
    UnaryConversionIviFgenAttribute<IviT, std::string, &iviRefClockSourceToName>;

// 1250031 IVIFGEN_ATTR_TERMINAL_CONFIGURATION over QXFGEN_ATTR_TERMINAL_CONFIGURATION (1150365); read back
// by an IVI resolver builder through terminalConfigurationToIvi.
template <typename IviT>
using TerminalConfigurationIVIFgenAttribute =
    UnaryConversionIviFgenAttribute<IviT, TerminalConfiguration, &iviToTerminalConfiguration>;

// 1250302 QXFGEN_ATTR_TRIGGER_SOURCE over the start trigger; read back through
// startTriggerToIviTriggerSource.
template <typename IviT>
using TriggerSourceIVIFgenAttribute = StartTriggerIviFgenAttribute<IviT, TriggerSourceIVIFgenAttributeSetter>;

// 1250322 IVIFGEN_ATTR_START_TRIGGER_SOURCE over the start trigger; read back through
// startTriggerToIviStartTriggerSource.
template <typename IviT>
using StartTriggerSourceIVIFgenAttribute =
    StartTriggerIviFgenAttribute<IviT, StartTriggerSourceIVIFgenAttributeSetter>;

}  // namespace qxVelmarQXFgenPlugin
