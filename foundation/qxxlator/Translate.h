#pragma once

#include <cstdint>
#include <string>

#include "foundation/qxerr/Status.h"
#include "foundation/qxhtl/BasicString.h"
#include "foundation/qxxlator/Session.h"

namespace qxxlator {

using TranslateFn = void (*)(Session& session, const qxerr::Status& toTranslate, std::uint32_t language,
                             std::uint32_t flags, qxhtl::BasicString& output, qxerr::Status& status);

// Makes sure some text is produced: a failed translation is retried without nested errors, then with
// the static text alone, then with the static text of the bare code (which the default translator
// answers). When every attempt failed, the status keeps the failure and the output ends with its
// detail text after an empty line.
void translateWithRetries(Session& session, const qxerr::Status& toTranslate, std::uint32_t language,
                          std::uint32_t flags, TranslateFn translate, qxhtl::BasicString& output,
                          qxerr::Status& status);

// The raw text of a status in a translation session of its own.
void translateStatusToBasicString(const qxerr::Status& toTranslate, std::uint32_t language,
                                  std::uint32_t flags, qxhtl::BasicString& output, qxerr::Status& status);

// The same; a failure to create the session or to translate throws qxerr::Exception.
void translateStatusToText(const qxerr::Status& toTranslate, std::uint32_t language, std::uint32_t flags,
                           std::string& output);

}  // namespace qxxlator
