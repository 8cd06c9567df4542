/*
 * Gives test FIFOs a complete base, so that a derived class overrides only the operations its test
 * depends on. Status parameters are left alone, so each operation looks successful to a caller
 * that starts with a clear status.
 */
#pragma once

#include <cstdint>

#include "boardInterface/Fifo.h"

namespace qxwgen::testing {

// A FIFO whose every operation does nothing and whose getters answer 0; test FIFOs override what they
// need.
class NullFifo : public qxisl::Fifo<unsigned char> {
public:
    // The reference parameter for the count is not written, here or in write and configure; the
    // caller sees whatever it held before.
    void read(unsigned char*, std::uint64_t, std::uint32_t, std::uint64_t&, tStatus&) override {}
    void write(const unsigned char*, std::uint64_t, std::uint32_t, std::uint64_t&, tStatus&) override {}
    void configure(std::uint64_t, std::uint64_t&, tStatus&) override {}
    void restart(tStatus&) override {}
    void start(tStatus&) override {}
    void stop(tStatus&) override {}
    // Neither the pointer nor the counts are set. A test whose code fills acquired memory must
    // override the acquisition, and usually releaseElements with it, or the caller would use its
    // own initial pointer.
    void acquireReadElements(unsigned char*&, std::uint64_t, std::uint32_t, std::uint64_t&, std::uint64_t&,
                             tStatus&) override {}
    void acquireWriteElements(unsigned char*&, std::uint64_t, std::uint32_t, std::uint64_t&, std::uint64_t&,
                              tStatus&) override {}
    void unsupportedOperation1(void*, std::uint64_t, std::uint32_t, std::uint64_t&, std::uint64_t&,
                               tStatus&) override {}
    void unsupportedOperation2(void*, std::uint64_t, std::uint32_t, std::uint64_t&, std::uint64_t&,
                               tStatus&) override {}
    void releaseElements(std::uint64_t, tStatus&) override {}
    std::uint32_t getPeerToPeerEndpoint(tStatus&) override { return 0; }
    // Values set are dropped, so reading a property back gives 0 and not what was stored.
    void setPropertyI32(std::uint32_t, std::int32_t, tStatus&) override {}
    void setPropertyU32(std::uint32_t, std::uint32_t, tStatus&) override {}
    void setPropertyI64(std::uint32_t, std::int64_t, tStatus&) override {}
    void setPropertyU64(std::uint32_t, std::uint64_t, tStatus&) override {}
    void setPropertyPtr(std::uint32_t, void*, tStatus&) override {}
    std::int32_t getPropertyI32(std::uint32_t, tStatus&) override { return 0; }
    std::uint32_t getPropertyU32(std::uint32_t, tStatus&) override { return 0; }
    std::int64_t getPropertyI64(std::uint32_t, tStatus&) override { return 0; }
    std::uint64_t getPropertyU64(std::uint32_t, tStatus&) override { return 0; }
    void* getPropertyPtr(std::uint32_t, tStatus&) override { return nullptr; }
    void commitConfiguration(tStatus&) override {}
};

}  // namespace qxwgen::testing
