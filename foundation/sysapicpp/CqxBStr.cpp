#include "foundation/sysapicpp/CqxBStr.h"

#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

char* blockOf(zySysBStr text) {
    return reinterpret_cast<char*>(text) - sizeof(std::int32_t);
}

}  // namespace

CqxBStr::CqxBStr(CqxBStr&& other) noexcept : text_(std::exchange(other.text_, nullptr)) {}

CqxBStr& CqxBStr::operator=(CqxBStr&& other) noexcept {
    if (this != &other) {
        release();
        text_ = std::exchange(other.text_, nullptr);
    }
    return *this;
}

void CqxBStr::release() noexcept {
    freeString(std::exchange(text_, nullptr));
}

zySysBStr* CqxBStr::address() noexcept {
    release();
    return &text_;
}

std::int32_t CqxBStr::length() const noexcept {
    if (!text_)
        return 0;
    std::int32_t length;
    std::memcpy(&length, blockOf(text_), sizeof length);
    return length;
}

qx::dsc::StringBase CqxBStr::toStringBase() const {
    return qx::dsc::StringBase(text_);
}

void CqxBStr::freeString(zySysBStr text) noexcept {
    if (text)
        std::free(blockOf(text));
}
