#pragma once

#include <cstdint>
#include <memory>

#include "builders/IviFgenAttributeSetupBuilder.h"
#include "frameworks/midt/builders/DefaultEnforcerBuilder.h"
#include "frameworks/midt/builders/Identity.h"
#include "frameworks/midt/builders/UnaryFunctionBuilder.h"

// The generic builders that the experts make in many places. Each factory builds the builder completely
// and hands it back for the caller to put into a builder list at once.
namespace qxVelmarQXFgenPlugin {

// Pins `attribute` to its default under `parent`; another value is refused with `errorCode`.
template <typename T>
std::unique_ptr<midt::DefaultEnforcerBuilder<T>> makeDefaultEnforcerBuilder(
    midt::Dependency& parent, midt::DesiredReaderAttributeRecruiterInterface<T>& attribute,
    std::int32_t errorCode, bool enumerated = false) {
    return std::make_unique<midt::DefaultEnforcerBuilder<T>>(parent, attribute, errorCode, enumerated);
}

// Copies the value of `input` into `output` unchanged under `parent`.
template <typename T>
std::unique_ptr<midt::UnaryFunctionBuilder<T, T>> makeUnaryFunctionBuilder(
    midt::Dependency& parent, midt::CoercedReaderRecruiterInterface<T>& input,
    midt::CoercedWriterRecruiterInterface<T>& output) {
    return std::make_unique<midt::UnaryFunctionBuilder<T, T>>(parent, midt::internal::id<T>(), input, output);
}

// Lends `internal`'s desired-value writer to its adapter (the obsolete update clock source over the sample
// clock source name) under `parent`.
template <typename Internal, typename Presented>
std::unique_ptr<IviFgenAttributeSetupBuilder<Internal, Presented>> makeIviFgenAttributeSetupBuilder(
    midt::Dependency& parent, midt::DesiredWriterAttributeRecruiterInterface<Internal>& internal,
    IviAdapterInterface<Presented, Internal>& adapter) {
    return std::make_unique<IviFgenAttributeSetupBuilder<Internal, Presented>>(parent, internal, adapter);
}

}  // namespace qxVelmarQXFgenPlugin
