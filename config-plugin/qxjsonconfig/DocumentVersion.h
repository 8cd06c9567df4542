#pragma once

#include <cstdint>
#include <string>

#include "config-plugin/qxjsonlh/OwnedNode.h"

struct cJSON;

namespace qxjsonconfig {

// The format version this software writes, and the oldest version it reads.
inline constexpr std::uint32_t kSupportedVersion = 1;
inline constexpr std::uint32_t kOldestReadableVersion = 1;

// {"version": 1, "oldest_compatible_version": 1, "devices": {}}.
qxjsonlh::OwnedNode createDefaultDocument();

// The document a file's text stands for: the default document for an empty text, otherwise the parsed
// text once its version has been checked.
qxjsonlh::OwnedNode readDocument(const std::string& text);

// Raises 0xBFFA917E for a file older than this software reads and 0xBFFA917D for one that asks for a newer
// reader, each with the file's, the supported and the oldest readable version.
void checkDocumentVersion(const cJSON* document);

}  // namespace qxjsonconfig
