#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "foundation/qxerr/Exception.h"
#include "foundation/qxerr/Status.h"
#include "foundation/qxerr/json/JsonReader.h"
#include "tests/support/RaisedException.h"

// Reading the parts of an error's detail text that the framework tests check.
namespace qxtest {

inline std::string memberText(const char* detail, const char* name) {
    const char* value = detail ? qxerr::json::findMember(detail, name) : nullptr;
    if (!value)
        return "";
    if (*value == '[' || *value == '{')
        return std::string(value, qxerr::json::containerEnd(value) + 1);
    std::size_t length = 0;
    const char* raw = qxerr::json::getString(value, "", &length, nullptr);
    return std::string(raw, length);
}

inline std::string errorConstantOf(const qxerr::Status& status) {
    return memberText(status.detail, "error_constant");
}

// The elaboration entries, as the JSON array text "[{...},...]".
inline std::string orderedDataOf(const qxerr::Status& status) {
    const char* detail = status.detail;
    const char* info = detail ? qxerr::json::findMember(detail, "translator_info") : nullptr;
    return info ? memberText(info, "ordered_data") : "";
}

// Runs `body`, which must throw a qxerr::Exception, and moves the exception's status into `caught`.
template <typename Body>
void expectThrows(Body&& body, qxerr::Status& caught) {
    const bool raised = qxtest::readRaised(std::forward<Body>(body), [&](qxerr::Exception& error) {
                            return qxerr::Status::mergeFrom(caught, error.status());
                        }).has_value();
    if (!raised)
        ADD_FAILURE() << "no qxerr::Exception was thrown";
}

}  // namespace qxtest
