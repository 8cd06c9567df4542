#pragma once

#include <cstdint>
#include <string>

#include "attributes/IviAdapterInterface.h"

// Adapters for the builder tests: a plain attribute of the presented type that keeps the writers lent to
// it, without converting anything itself.
namespace qxVelmarQXFgenPlugin::test {

template <typename Presented, typename Internal, typename Base = IviAdapterInterface<Presented, Internal>>
class FakeAdapter : public Base {
public:
    FakeAdapter(std::uint32_t id, const Presented& initial) : attribute_(id, nullptr, false, initial) {}

    atat::Attribute<Presented>& attribute() override { return attribute_; }
    void setTargetWriter(midt::AttributeDesiredWriterAccessor<Internal>* writer) override { target = writer; }

    midt::AttributeDesiredWriterAccessor<Internal>* target = nullptr;

private:
    atat::Attribute<Presented> attribute_;
};

template <typename Presented>
class FakeStartTriggerAdapter
    : public FakeAdapter<Presented, std::string, StartTriggerAdapterInterface<Presented>> {
public:
    using FakeAdapter<Presented, std::string, StartTriggerAdapterInterface<Presented>>::FakeAdapter;

    void setTriggerTypeWriter(midt::AttributeDesiredWriterAccessor<TriggerType>* writer) override {
        typeWriter = writer;
    }

    midt::AttributeDesiredWriterAccessor<TriggerType>* typeWriter = nullptr;
};

}  // namespace qxVelmarQXFgenPlugin::test
