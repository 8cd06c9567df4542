#pragma once

#include <boost/noncopyable.hpp>
#include <string>

#include "impexp/importexport/TextFile.h"
#include "impexp/importexport/TextFileReaderInterface.h"

namespace impexp {

// A regular file opened for binary reading for the life of the object. A null path raises 0xBFFA0058
// ("fileName"); a file that cannot be opened, or is no regular file (a pipe or device is refused at once,
// never waited for), 0xBFFA0003 with the path.
class TextFileReader : public TextFileReaderInterface, private boost::noncopyable {
public:
    explicit TextFileReader(const char* path);

    // The whole content with one read, cut to maxBytes + 1 bytes; a read error or a short read raises
    // 0xBFFA0003.
    std::string read(std::size_t maxBytes) override;

private:
    std::string path_;
    detail::FileHandle file_;
};

}  // namespace impexp
