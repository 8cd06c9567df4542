#pragma once

#include <string_view>

namespace qxtest {

// Imports an attribute-configuration document's text as the plug-in does (parse, schema validation,
// checks against a two-channel session, attribute and waveform entities) into a fake session, and checks
// what reached it; true when the document was accepted.
bool importAttributeConfiguration(std::string_view text);

}  // namespace qxtest
