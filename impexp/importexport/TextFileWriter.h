#pragma once

#include <boost/noncopyable.hpp>
#include <string>

#include "impexp/importexport/TextFileWriterInterface.h"

namespace impexp {

// The document file at a path, replaced as a whole by each write (qxfiles::replaceFileAtomically): a
// crash or a failed write leaves the file as it was, never cut short, and no temporary file. A null path
// raises 0xBFFA0058 ("fileName").
class TextFileWriter : public TextFileWriterInterface, private boost::noncopyable {
public:
    explicit TextFileWriter(const char* path);

    // Any failure raises 0xBFFA0004 with the path and the errno record.
    void write(const char* bytes, std::size_t count) override;

private:
    std::string path_;
};

}  // namespace impexp
