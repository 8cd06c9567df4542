#pragma once

#include <cstdint>

#include "foundation/qxerr/Status.h"
#include "foundation/qxhtl/BasicString.h"

// Error-explanation files: one directory per language below an errors directory, holding ".txt" and
// ".err" files in a line-based markup:
//
//   <?xml version="1.0">
//   <qxdocument>
//   <qxerror code="-52006">
//   description lines
//   </qxerror>
//   <qxcomment> ... </qxcomment>
//   </qxdocument>
//
// Tags are matched case-insensitively at the start of a line; codes are decimal or "0x" hexadecimal.
// Every operation clears the output first, does nothing more when the status holds an error, and
// reports failures as -52000 (memory) or -52006 (files and directories) with debug members.
namespace qxxlator {

// The first description of `code` in the file, without its final line end; empty when there is none.
void readExplanationFile(const char* path, std::int32_t code, qxhtl::BasicString& output,
                         qxerr::Status& status);

// The description from the first ".txt" or ".err" file of the directory that describes the code.
void findErrorDescriptionFromDir(const char* directory, std::int32_t code, qxhtl::BasicString& output,
                                 qxerr::Status& status);

// The description from the language's directory below `errorsDirectory` ("English", "French", ...),
// else from `errorsDirectory` itself. A language directory that cannot be opened is a failure.
void findErrorDescriptionFromErrorsDir(const char* errorsDirectory, std::int32_t code, std::int32_t language,
                                       qxhtl::BasicString& output, qxerr::Status& status);

}  // namespace qxxlator
