/*
 * Declares the accessor that writes error descriptions for callers, and the function giving the
 * shared instance. The public calls compose into a BoundedTextBuffer and get the text of each code
 * through the translator supplied at construction.
 */
#pragma once

#include <string_view>

#include "miivi/errors/BoundedTextBuffer.h"
#include "miivi/errors/ErrorAccessorInterface.h"
#include "miivi/errors/ZylWrapper.h"

namespace miivi {

// Any thread; holds nothing but the translator it renders with.
class ErrorAccessor : public ErrorAccessorInterface {
public:
    // The translator is borrowed and must outlive the accessor.
    explicit ErrorAccessor(ZylWrapper& translator) : translator_(&translator) {}

    void getErrorMessage(std::int32_t language, std::int32_t code, char* buffer,
                         std::uint32_t flags) override;
    std::int32_t getError(std::int32_t language, IviWrapperInterface& wrapper, bool hideParameterPositions,
                          std::int32_t* errorCode, std::int32_t bufferSize, char* description,
                          std::uint32_t flags) override;
    void getErrorForStatus(std::int32_t language, const IviWrapperFactoryInterface& factory,
                           std::int32_t expectedCode, std::int32_t bufferSize, char* description,
                           std::uint32_t flags) override;

private:
    // Appends the translated description of one code, or the fixed fallback sentence if
    // translation fails; text beyond the target's capacity is cut.
    void appendMessage(BoundedTextBuffer& target, std::int32_t language, std::int32_t errorCode,
                       std::uint32_t flags);

    ZylWrapper* translator_;
};

// The process-wide accessor, over a process-wide translator wrapper.
ErrorAccessor& errorAccessor();

}  // namespace miivi
