#pragma once

#include <cstdint>
#include <string>

#include "foundation/qxerr/Status.h"
#include "platform/qxsysapi/qxsysapi.h"

namespace qxslid {

// A string property as the system-configuration service returns it: wide text with its 32-bit length in
// the four bytes before it. Frees the block when it goes.
class COMString {
public:
    COMString() = default;
    ~COMString();
    COMString(const COMString&) = delete;
    COMString& operator=(const COMString&) = delete;

    zySysBStr* out() { return &text_; }
    std::int32_t length() const;
    // The text in the C library's multibyte encoding.
    void toNarrow(std::string& narrow, qxerr::Status& status) const;

private:
    zySysBStr text_ = nullptr;
};

// Reads the text as one unsigned hexadecimal number in the manner of "%x"; without one, -52003 with the
// elaboration "Integer not found in string!".
void hexValueOfWideText(const COMString& text, std::uint32_t* value, qxerr::Status& status);

}  // namespace qxslid
