#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "attributes/iviFgen/IviFgenAttributes.h"
#include "attributes/lockstep/LockstepAttributes.h"
#include "builders/FgenStartTriggerResolver.h"
#include "builders/FgenStartTriggerSetupBuilder.h"
#include "builders/utilities/BuilderList.h"
#include "foundation/constants/AttributeIds.h"
#include "frameworks/midt/accessors/AttributeDesiredWriterAccessor.h"
#include "frameworks/midt/dependency/DependencyEnabled.h"
#include "tests/builders/BuilderFixture.h"
#include "tests/frameworks/attributeKinds/SessionFixture.h"

// A session's attribute machinery with the start trigger's internal attributes and its four adapters, wired
// to the real setup builder and resolver as the device expert wires them; and a writer lender for the
// adapters with one internal attribute.
namespace qxVelmarQXFgenPlugin::test {

constexpr char kUnknownSourceConstant[] = "(((-2147483647L-1) + 0x3FFA0000L) + 0x13)";

inline std::string int32Entry(const char* usage, std::int32_t value) {
    return std::string(R"([{"type":"usage","usage":")") + usage + R"(","value":)" + std::to_string(value) +
           R"(,"value_type":"int32_t"}])";
}

class AdapterFixture : public SessionFixture {
protected:
    AdapterFixture() {
        const StartTriggerAdapters adapters{
            triggerSource, startTriggerSource, {lockstepType, lockstepSource}};
        builders.add(std::make_unique<FgenStartTriggerSetupBuilder>(tree, startType, startSource, adapters));
        builders.add(std::make_unique<FgenStartTriggerResolver>(tree, startType, startSource, adapters));
    }

    // What the start trigger's internal attributes hold now.
    TriggerType type() { return startType.recruitErrorInfo().getDesired(); }
    std::string source() { return startSource.recruitErrorInfo().getDesired(); }

    // Lends `adapter` the desired-value writer of `internal`, as a setup builder would; the writer must go
    // before `internal` does.
    template <typename Adapter, typename T>
    std::unique_ptr<midt::AttributeDesiredWriterAccessor<T>> lend(Adapter& adapter,
                                                                  FixtureAttribute<T>& internal) {
        auto writer = std::make_unique<midt::AttributeDesiredWriterAccessor<T>>(probe, internal);
        adapter.setTargetWriter(writer.get());
        return writer;
    }

    midt::DependencyEnabled probe{"setup builder"};
    FixtureAttribute<TriggerType> startType{registry, attributeId::kStartTriggerType, nullptr,
                                            TriggerType::kNone};
    FixtureAttribute<std::string> startSource{registry, attributeId::kDigitalEdgeStartTriggerSource, nullptr,
                                              ""};
    TriggerSourceIVIFgenAttribute<std::int32_t> triggerSource{deviceWide, attributeId::kTriggerSource, 0};
    StartTriggerSourceIVIFgenAttribute<std::string> startTriggerSource{
        deviceWide, attributeId::kIviStartTriggerSource, ""};
    TriggerTypeLockstepAttribute<std::int32_t> lockstepType{deviceWide,
                                                            attributeId::kLockstepStartTriggerType, 4};
    TriggerSourceLockstepAttribute<std::string> lockstepSource{deviceWide,
                                                               attributeId::kLockstepStartTriggerSource, ""};
    BuilderList builders;  // destroyed before the attributes whose writers they own
};

}  // namespace qxVelmarQXFgenPlugin::test
