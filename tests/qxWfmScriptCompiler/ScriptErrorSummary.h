/*
 * Turns an error thrown by the code under test into plain text that a test can compare in one
 * line. A body is run, the caught exception is reduced to a summary by walking the JSON list in
 * its status, and the summary is then matched against the expected code and entries. Order counts,
 * because the entries are joined in the order of that list.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "foundation/qxerr/Exception.h"
#include "foundation/qxerr/json/JsonReader.h"
#include "tests/frameworks/support/ErrorDetail.h"
#include "tests/support/RaisedException.h"

// A thrown error reduced to what the script compiler's tests check: the code, the error constant and
// the elaboration as "Key=value" items ("kUsageType" dropped from the keys, strings unquoted).
namespace qxtest {

struct ErrorSummary {
    std::int32_t code = 0;
    std::string constant;
    std::string entries;
};

// A value that is neither string nor number becomes "?", so it shows up in a comparison instead of
// vanishing.
inline std::string valueTextAt(const char* value) {
    qxerr::json::ValueDescriptor descriptor;
    qxerr::json::parseValue(value, &descriptor);
    if (descriptor.kind == qxerr::json::ValueKind::kString ||
        descriptor.kind == qxerr::json::ValueKind::kNumber)
        return std::string(descriptor.start, descriptor.length);
    return "?";
}

inline std::string entriesOf(const qxerr::Status& status) {
    const std::string list = orderedDataOf(status);
    std::string summary;
    const std::string prefix = "kUsageType";
    // An error without such a list skips the loop and yields an empty string.
    for (const char* entry = list.empty() ? nullptr : qxerr::json::firstElement(list.c_str()); entry;) {
        // Comment entries have no usage, and keep their text under "comment" instead of "value".
        const std::string type = memberText(entry, "type");
        std::string key = type == "comment" ? "comment" : memberText(entry, "usage");
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix.
        if (key.rfind(prefix, 0) == 0)
            key.erase(0, prefix.size());
        const char* value = qxerr::json::findMember(entry, type == "comment" ? "comment" : "value");
        summary += (summary.empty() ? "" : "; ") + key + "=" + (value ? valueTextAt(value) : "");
        // Moves past the end of the entry just read before looking for the next; a null result
        // ends the loop.
        entry = qxerr::json::nextElement(qxerr::json::containerEnd(entry) + 1);
    }
    return summary;
}

// If nothing is thrown, the test is marked as failed but goes on with an empty summary, whose code
// is 0.
template <typename Body>
ErrorSummary summaryOfError(Body&& body) {
    std::optional<ErrorSummary> summary =
        readRaised(std::forward<Body>(body), [](const qxerr::Exception& error) {
            return ErrorSummary{error.code(), errorConstantOf(error.status()), entriesOf(error.status())};
        });
    if (!summary)
        ADD_FAILURE() << "no qxerr::Exception was thrown";
    return summary.value_or(ErrorSummary{});
}

inline void expectError(const ErrorSummary& error, std::uint32_t code, const std::string& entries,
                        const std::string& context) {
    // The stored code is signed, and these codes have the top bit set, so both sides are compared
    // as unsigned.
    EXPECT_EQ(static_cast<std::uint32_t>(error.code), code) << context;
    EXPECT_EQ(error.entries, entries) << context;
}

}  // namespace qxtest
