#pragma once

#include <string>
#include <string_view>

namespace qxvelmarcaldata {

// Creates or truncates the file at `path` and writes `content` to it. A file that cannot be opened,
// written or closed raises kErrorWritingFile naming the path; it is never reported as success.
void writeCalibrationFile(const std::string& path, std::string_view content);

}  // namespace qxvelmarcaldata
