#pragma once

#include <string>
#include <string_view>

namespace qxvelmarcaldata {

// Replaces the file at `path` (or creates it) with `content` as qxfiles::replaceFileAtomically does: a
// crash, a full disk or a file-size limit leaves the old file whole and no temporary file behind. Any
// failure raises kErrorWritingFile naming the path, with the errno record; it is never reported as
// success.
void writeCalibrationFile(const std::string& path, std::string_view content);

}  // namespace qxvelmarcaldata
