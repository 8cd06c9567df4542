/*
 * Composes error descriptions from the engine's stored error information and the translator's
 * message texts. getError reads the codes and elaboration first, then appends them as paragraphs
 * to a bounded buffer, which is the caller's array or, for a size query, a local scratch array.
 * getErrorForStatus runs getError on an adapter for handle 0 and keeps the text only if the
 * primary code matches.
 */
#include "miivi/errors/ErrorAccessor.h"

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"
#include "miivi/errors/FailureTexts.h"
#include "miivi/errors/NullParameter.h"

namespace miivi {
namespace {

constexpr std::uint64_t kMessageBufferSize = 256;
// Bounds a size query: the composed text is cut at 4095 characters, so the largest size answered
// is 4096.
constexpr std::size_t kScratchSize = 4096;
constexpr char kParagraphBreak[] = "\n\n";

// The engine answers the code for a position as the call's own status, so noThrow must be true
// here or the first error code would be thrown instead of compared.
bool isParameterPosition(IviWrapperInterface& wrapper, ViStatus code) {
    for (ViInt32 position = 1; position <= 9; ++position) {
        if (wrapper.ParamPositionError(position, true) == code)
            return true;
    }
    return false;
}

// Adds the blank line only after existing text, so a description never starts with one when the
// primary message is absent.
void appendParagraph(BoundedTextBuffer& target) {
    if (target.length != 0)
        target.append(kParagraphBreak);
}

// Error information as the engine keeps it, or the failing engine status.
struct ErrorInformation {
    ViStatus readStatus = VI_SUCCESS;
    ViStatus primary = VI_SUCCESS;
    ViStatus secondary = VI_SUCCESS;
    ViChar elaboration[IVI_MAX_ELABORATION_BUF_SIZE] = {};
};

// With a buffer the information is taken (the engine clears it); a size query only looks at it.
void readErrorInformation(IviWrapperInterface& wrapper, bool take, ErrorInformation& info) {
    // Has to come before GetErrorInfo, which clears the information and is not asked for the
    // elaboration below.
    info.readStatus = wrapper.GetAttributeViString(VI_NULL, IVI_ATTR_ERROR_ELABORATION, 0,
                                                   sizeof info.elaboration, info.elaboration, true);
    // Only negative values are failures; a positive status is a warning and reading goes on.
    if (info.readStatus < 0)
        return;
    if (take) {
        info.readStatus = wrapper.GetErrorInfo(&info.primary, &info.secondary, VI_NULL, true);
        return;
    }
    info.readStatus = wrapper.GetAttributeViInt32(VI_NULL, IVI_ATTR_PRIMARY_ERROR, 0, &info.primary, true);
    if (info.readStatus >= 0)
        info.readStatus =
            wrapper.GetAttributeViInt32(VI_NULL, IVI_ATTR_SECONDARY_ERROR, 0, &info.secondary, true);
}

}  // namespace

void ErrorAccessor::appendMessage(BoundedTextBuffer& target, std::int32_t language, std::int32_t errorCode,
                                  std::uint32_t flags) {
    // Must outlive the append, because describeCode may answer a pointer into this string.
    qxhtl::BasicString text;
    target.append(describeCode(*translator_, language, errorCode, flags, text));
}

void ErrorAccessor::getErrorMessage(std::int32_t language, std::int32_t code, char* buffer,
                                    std::uint32_t flags) {
    if (buffer == nullptr)
        throwNullParameter();
    BoundedTextBuffer target{buffer, kMessageBufferSize};
    // append returns early on an empty text without writing a terminator, so the array is made a
    // valid string first.
    buffer[0] = '\0';
    appendMessage(target, language, code, flags);
}

std::int32_t ErrorAccessor::getError(std::int32_t language, IviWrapperInterface& wrapper,
                                     bool hideParameterPositions, std::int32_t* errorCode,
                                     std::int32_t bufferSize, char* description, std::uint32_t flags) {
    // Both pointers may be null in a size query, which writes no description and sets errorCode
    // only if it is given.
    if (bufferSize != 0 && (errorCode == nullptr || description == nullptr))
        throwNullParameter();
    ErrorInformation info;
    readErrorInformation(wrapper, bufferSize != 0, info);
    if (info.readStatus < 0)
        return info.readStatus;

    char scratch[kScratchSize];
    // A negative size widens to a capacity that sets no limit.
    BoundedTextBuffer target =
        bufferSize != 0 ? BoundedTextBuffer{description,
                                            static_cast<std::uint64_t>(static_cast<std::int64_t>(bufferSize))}
                        : BoundedTextBuffer{scratch, sizeof scratch};
    target.data[0] = '\0';
    if (info.primary != VI_SUCCESS)
        appendMessage(target, language, info.primary, flags);
    // The engine is asked about positions only when hiding is requested and a secondary code
    // exists.
    if (info.secondary != VI_SUCCESS &&
        !(hideParameterPositions && isParameterPosition(wrapper, info.secondary))) {
        appendParagraph(target);
        appendMessage(target, language, info.secondary, flags);
    }
    if (info.elaboration[0] != '\0') {
        appendParagraph(target);
        target.append(info.elaboration);
    }
    if (errorCode != nullptr)
        *errorCode = info.primary;
    if (bufferSize != 0)
        return 0;
    // Adds the terminator: 10 characters of message, a break of 2 and an elaboration of 5 answer
    // 18. A nonzero primary code answers at least 1 even if no text came out.
    return info.primary != VI_SUCCESS || target.length != 0 ? static_cast<std::int32_t>(target.length + 1)
                                                            : 0;
}

void ErrorAccessor::getErrorForStatus(std::int32_t language, const IviWrapperFactoryInterface& factory,
                                      std::int32_t expectedCode, std::int32_t bufferSize, char* description,
                                      std::uint32_t flags) {
    if (expectedCode == 0 || (description == nullptr && bufferSize > 0))
        return;
    const std::unique_ptr<IviWrapperInterface> wrapper = factory.create(VI_NULL);
    std::int32_t primary = VI_SUCCESS;
    getError(language, *wrapper, true, &primary, bufferSize, description, flags);
    // primary stays 0 when getError could not read the information, and expectedCode is nonzero
    // here, so a failed read empties the description as a different code does.
    if (primary != expectedCode && bufferSize > 0)
        description[0] = '\0';
}

// Never destroyed: a call still running while the process exits may report an error.
ErrorAccessor& errorAccessor() {
    // The language runs this initialization once even when several threads make the first call
    // together.
    static ErrorAccessor& accessor = *new ErrorAccessor(*new ZylWrapper);
    return accessor;
}

}  // namespace miivi
