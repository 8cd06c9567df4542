#pragma once

#include <functional>
#include <utility>

#include "frameworks/midt/accessors/CoercedReaderAccessor.h"
#include "frameworks/midt/accessors/CoercedWriterAccessor.h"
#include "frameworks/midt/builders/BuilderBase.h"
#include "frameworks/midt/builders/EmptyFunctionCall.h"

namespace midt {

// Computes one node from another through a unary function, most often midt::internal::id, which carries a
// value across. An empty function is accepted; every resolve then fails with EmptyFunctionCall and writes
// nothing, so the output and everything downstream stay marked.
template <typename In, typename Out>
class UnaryFunctionBuilder : public BuilderBase {
public:
    using Function = std::function<Out(In)>;

    UnaryFunctionBuilder(Dependency& parent, Function function, CoercedReaderRecruiterInterface<In>& input,
                         CoercedWriterRecruiterInterface<Out>& output)
        : BuilderBase(parent, "Unary Function Builder"),
          function_(std::move(function)),
          input_(getDependencyEnabled(), input),
          output_(getDependencyEnabled(), output) {}

    void resolve() override {
        In value = input_.get();
        if (!function_)
            throw EmptyFunctionCall();
        output_.set(function_(std::move(value)));
    }

private:
    Function function_;
    CoercedReaderAccessor<In> input_;
    CoercedWriterAccessor<Out> output_;
};

}  // namespace midt
