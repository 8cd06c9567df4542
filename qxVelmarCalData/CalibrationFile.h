#pragma once

#include <string>
#include <string_view>

namespace qxvelmarcaldata {

// Replaces the file at `path` (or creates it) with `content`: the bytes go to a new file in the same
// folder, which takes the target's name only once they are on the disk, so a full disk or a file-size
// limit leaves the old file whole. A device or pipe is written in place. Any failure raises
// kErrorWritingFile naming the path, with the errno record; it is never reported as success.
void writeCalibrationFile(const std::string& path, std::string_view content);

}  // namespace qxvelmarcaldata
