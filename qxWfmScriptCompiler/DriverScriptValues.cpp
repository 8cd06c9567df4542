#include "qxWfmScriptCompiler/DriverScriptValues.h"

#include <algorithm>

#include "qxWfmScriptCompiler/Lexer.h"
#include "qxWfmScriptCompiler/ScriptCompilerErrors.h"
#include "qxWfmScriptCompiler/Token.h"

namespace qxwfmscriptcompiler {
namespace {

// The name read by the script's own lexer: one word the parser takes as a name (a keyword too), and
// nothing after it.
bool isScriptName(const std::string& name, std::int32_t& refusal) {
    const ScriptCompilerSettings keywordsOnly;
    Lexer lexer(keywordsOnly);
    lexer.setText(name);
    try {
        const Token word = lexer.nextToken();
        if (isWordToken(word.kind) && word.text.size() == name.size())
            return true;
    } catch (const qxerr::Exception& refused) {
        refusal = refused.code();
    }
    return false;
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
    std::int32_t refusal = qxwfmscriptcompiler_errors::kErrorScriptHasInvalidIdentifier.code;
    if (isScriptName(name, refusal))
        return;
    auto naming = [&](qxerr::ElaborationBuilder& builder) {
        builder.addUsageString("kUsageTypeWaveformName", name);
    };
    if (refusal == qxwfmscriptcompiler_errors::kErrorScriptHasInvalidCharacter.code)
        QXERR_THROW_ENTRY(qxwfmscriptcompiler_errors::kErrorScriptHasInvalidCharacter, naming);
    if (refusal == qxwfmscriptcompiler_errors::kErrorIntegerExpectedInScript.code)
        QXERR_THROW_ENTRY(qxwfmscriptcompiler_errors::kErrorIntegerExpectedInScript, naming);
    QXERR_THROW_ENTRY(qxwfmscriptcompiler_errors::kErrorScriptHasInvalidIdentifier, naming);
}

}  // namespace qxwfmscriptcompiler
