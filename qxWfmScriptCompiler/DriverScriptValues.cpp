#include "qxWfmScriptCompiler/DriverScriptValues.h"

#include <algorithm>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"

namespace qxwfmscriptcompiler {
namespace {

bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isAsciiLetterOrDigit(char c) {
    return isAsciiLetter(c) || (c >= '0' && c <= '9');
}

// The position of the first character that keeps the name from being one word of a script, or npos.
std::size_t firstCharacterOutsideScriptWords(const std::string& name) {
    if (name.empty() || !isAsciiLetter(name.front()))
        return 0;
    const auto outside = std::find_if_not(name.begin(), name.end(), isAsciiLetterOrDigit);
    return outside == name.end() ? std::string::npos : static_cast<std::size_t>(outside - name.begin());
}

}  // namespace

void throwMarkerPositionOutsideWaveform(std::uint32_t position, std::uint32_t length) {
    QXERR_THROW_ENTRY(qxerr::catalogue::kErrorMarkerPositionExceedsLastElementInWaveform,
                      [&](qxerr::ElaborationBuilder& builder) {
                          builder.addUsageUInt32("kUsageTypeMarkerPosition", position)
                              .addUsageUInt32("kUsageTypeWaveformLength", length);
                      });
}

void checkMarkerPositionsInsideWaveform(const std::vector<std::uint32_t>& positions, std::uint32_t length) {
    const auto outside = std::find_if(positions.begin(), positions.end(),
                                      [&](std::uint32_t position) { return position >= length; });
    if (outside != positions.end())
        throwMarkerPositionOutsideWaveform(*outside, length);
}

void checkWaveformNameForScript(const std::string& name) {
    const std::size_t position = firstCharacterOutsideScriptWords(name);
    if (position == std::string::npos)
        return;
    QXERR_THROW_ENTRY(qxerr::catalogue::kErrorInvalidCharInString, [&](qxerr::ElaborationBuilder& builder) {
        builder.addUsageString("kUsageTypeWaveformName", name)
            .addUsageUInt64("kUsageTypePositionOfInvalidCharacter", position)
            .addComment("a waveform name is ASCII letters and digits and begins with a letter.");
    });
}

std::vector<std::string> userScriptNames(std::vector<std::string> names) {
    std::erase_if(names, [](const std::string& name) {
        return name == kArbWaveformScriptName || name == kArbSequenceScriptName;
    });
    return names;
}

}  // namespace qxwfmscriptcompiler
