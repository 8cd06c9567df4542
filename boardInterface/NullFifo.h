/*
 * Gives every Fifo operation an empty body, so a derived class overrides just the calls it
 * supports and the rest fall through harmlessly. No state is held, so no call depends on an
 * earlier one. An operation left as it stands reports no error: a derived class that must refuse a
 * call has to override it and set the status itself.
 */
#pragma once

#include <cstdint>

#include "boardInterface/Fifo.h"

namespace qxisl {

// A FIFO whose every operation does nothing, leaving its out-parameters and the status as they are, and
// whose getters answer 0: the base of FIFOs that override only what they do. Threads: as Fifo.
template <typename T>
class NullFifo : public Fifo<T> {
public:
    using typename Fifo<T>::tStatus;

    // The count reference keeps the caller's old value, so a caller that reads it afterwards must
    // set it beforehand.
    void read(T*, std::uint64_t, std::uint32_t, std::uint64_t&, tStatus&) override {}
    void write(const T*, std::uint64_t, std::uint32_t, std::uint64_t&, tStatus&) override {}
    void configure(std::uint64_t, std::uint64_t&, tStatus&) override {}
    void restart(tStatus&) override {}
    void start(tStatus&) override {}
    void stop(tStatus&) override {}
    // The element pointer is not cleared either: it still holds whatever the caller put there, and
    // no elements stand behind it.
    void acquireReadElements(T*&, std::uint64_t, std::uint32_t, std::uint64_t&, std::uint64_t&,
                             tStatus&) override {}
    void acquireWriteElements(T*&, std::uint64_t, std::uint32_t, std::uint64_t&, std::uint64_t&,
                              tStatus&) override {}
    void unsupportedOperation1(void*, std::uint64_t, std::uint32_t, std::uint64_t&, std::uint64_t&,
                               tStatus&) override {}
    void unsupportedOperation2(void*, std::uint64_t, std::uint32_t, std::uint64_t&, std::uint64_t&,
                               tStatus&) override {}
    void releaseElements(std::uint64_t, tStatus&) override {}
    // With the status untouched, this 0 cannot be told from a real endpoint 0.
    std::uint32_t getPeerToPeerEndpoint(tStatus&) override { return 0; }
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

}  // namespace qxisl
