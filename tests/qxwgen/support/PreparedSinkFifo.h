#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "boardInterface/NullFifo.h"

namespace qxwgen::testing {

// A FIFO that drains what is written, or acquired and released, into memory prepared at construction,
// and allocates nothing afterwards. Always reports a full FIFO's room.
class PreparedSinkFifo : public qxisl::NullFifo<unsigned char> {
public:
    static constexpr std::uint64_t kDepth = 40960;

    explicit PreparedSinkFifo(std::uint64_t capacity) : sink_(capacity, 1) {}

    void write(const unsigned char* data, std::uint64_t count, std::uint32_t, std::uint64_t& empty,
               tStatus&) override {
        if (count != 0)
            std::memcpy(sink_.data() + written_, data, count);
        written_ += count;
        empty = kDepth;
    }
    void configure(std::uint64_t, std::uint64_t& actual, tStatus&) override { actual = kDepth; }
    void acquireWriteElements(unsigned char*& elements, std::uint64_t requested, std::uint32_t,
                              std::uint64_t& acquired, std::uint64_t& remaining, tStatus&) override {
        elements = sink_.data() + written_;
        acquired = requested;
        remaining = kDepth - requested;
    }
    void releaseElements(std::uint64_t elements, tStatus&) override { written_ += elements; }

    void rewind() { written_ = 0; }
    std::uint64_t written() const { return written_; }
    const unsigned char* bytes() const { return sink_.data(); }

private:
    std::vector<unsigned char> sink_;
    std::uint64_t written_ = 0;
};

}  // namespace qxwgen::testing
