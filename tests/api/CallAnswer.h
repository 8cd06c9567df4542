#pragma once

// What a call of the loaded plug-in answered, code and refusal text, for tests that compare the answers of
// two calls.
#include <ostream>
#include <string>

#include "platform/ivi/ivi.h"
#include "tests/api/LoadedPlugin.h"

namespace qxtest {

struct Answer {
    ViStatus code = VI_SUCCESS;
    std::string text;
    bool operator==(const Answer&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Answer& answer) {
    return out << answer.code << " \"" << answer.text << "\"";
}

// The answer of the call that returned `code`, its error information then cleared.
inline Answer answerOf(ViSession vi, ViStatus code) {
    Answer answer{code, ""};
    if (code < VI_SUCCESS) {
        ViStatus stored = VI_SUCCESS;
        answer.text = errorText(vi, stored);
    }
    QX_PLUGIN(qxFgenVelmar_ClearError)(vi);
    return answer;
}

}  // namespace qxtest
