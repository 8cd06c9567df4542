/*
 * Reads, converts and frees wide strings that are preceded by their length. The length field is
 * the start of the allocated block, so both reading the length and freeing step back from the text
 * pointer.
 */
#include "qxslid/COMString.h"

#include <cstdlib>
#include <memory>

#include "qxslid/SetupErrors.h"

namespace qxslid {
namespace {

std::int32_t* lengthField(zySysBStr text) {
    return reinterpret_cast<std::int32_t*>(text) - 1;
}

}  // namespace

COMString::~COMString() {
    if (text_)
        std::free(lengthField(text_));
}

std::int32_t COMString::length() const {
    return text_ ? *lengthField(text_) : 0;
}

void COMString::toNarrow(std::string& narrow, qxerr::Status& status) const {
    if (status.isError())
        return;
    const auto wideLength = static_cast<std::size_t>(length());
    const std::unique_ptr<char, decltype(&std::free)> block(static_cast<char*>(std::malloc(wideLength + 1)),
                                                            &std::free);
    if (!block) {
        addElaboration(raiseSoftwareFault(status), status, "Memory full");
        return;
    }
    // The limit of wideLength bytes leaves the last byte of the block free for the terminator,
    // which wcstombs omits when it fills the limit.
    std::size_t written = text_ ? std::wcstombs(block.get(), text_, wideLength) : 0;
    // A character with no multibyte form makes wcstombs return -1; the result is then an empty
    // string and no error is raised.
    if (written == static_cast<std::size_t>(-1))
        written = 0;
    block.get()[written] = '\0';
    reportingMemoryFull(status, [&] { narrow.assign(block.get()); });
}

}  // namespace qxslid
