#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "boardInterface/NullFifo.h"

namespace qxwgen::testing {

// A host-to-board FIFO that logs each operation ("write 16", "stop", ...), drains every written or
// released byte into `sink`, and fails the operations named in `failures` with their code.
// `freeSpace` is the room it reports; `freeSpaceAnswers`, while not empty, overrides it once per
// write or acquisition. A write larger than the room it reported is a test failure (it would block the
// transfer); an acquisition larger than the room waits for it, as the FPGA's FIFO does, and one larger
// than the configured depth is a test failure (it could never be granted).
class RecordingFifo : public qxisl::NullFifo<unsigned char> {
public:
    void write(const unsigned char* data, std::uint64_t count, std::uint32_t timeout,
               std::uint64_t& emptyElementsRemaining, tStatus& status) override {
        if (!record("write " + std::to_string(count), status))
            return;
        if (count > room())
            throw std::logic_error("write beyond the reported room");
        sink.insert(sink.end(), data, data + count);
        timeouts.push_back(timeout);
        emptyElementsRemaining = reportedRoom = nextRoom();
    }
    void configure(std::uint64_t requestedDepth, std::uint64_t& actualDepth, tStatus& status) override {
        if (!record("configure " + std::to_string(requestedDepth), status))
            return;
        actualDepth = depth = requestedDepth;
    }
    void restart(tStatus& status) override { record("restart", status); }
    void start(tStatus& status) override { record("start", status); }
    void stop(tStatus& status) override { record("stop", status); }
    void acquireWriteElements(unsigned char*& elements, std::uint64_t requested, std::uint32_t timeout,
                              std::uint64_t& acquired, std::uint64_t& elementsRemaining,
                              tStatus& status) override {
        if (!record("acquire " + std::to_string(requested), status))
            return;
        if (depth != 0 && requested > depth)
            throw std::logic_error("acquire beyond the FIFO's depth");
        acquireTimeouts.push_back(timeout);
        acquired = std::min(requested, grantedAtMost);
        region.assign(acquired, 0xEE);
        elements = region.data();
        acquiredCount += acquired;
        elementsRemaining = reportedRoom = nextRoom();
    }
    void releaseElements(std::uint64_t elements, tStatus& status) override {
        if (!record("release " + std::to_string(elements), status))
            return;
        sink.insert(sink.end(), region.begin(), region.begin() + static_cast<std::ptrdiff_t>(elements));
        acquiredCount -= elements;
    }
    void setPropertyU64(std::uint32_t property, std::uint64_t value, tStatus& status) override {
        record("setPropertyU64 " + std::to_string(property) + "=" + std::to_string(value), status);
    }
    void commitConfiguration(tStatus& status) override { record("commitConfiguration", status); }

    std::vector<std::string> calls;
    std::map<std::string, std::int32_t> failures;  // keyed by the logged name's first word
    std::vector<std::uint8_t> sink;
    std::vector<std::uint32_t> timeouts;
    std::vector<std::uint32_t> acquireTimeouts;
    std::uint64_t depth = 0;  // as last configured; 0 before
    std::uint64_t freeSpace = 1 << 20;
    std::deque<std::uint64_t> freeSpaceAnswers;
    std::uint64_t acquiredCount = 0;
    std::uint64_t grantedAtMost = ~std::uint64_t{0};  // an acquisition gets no more than this

private:
    std::uint64_t room() const { return reported ? reportedRoom : freeSpace; }

    std::uint64_t nextRoom() {
        reported = true;
        if (freeSpaceAnswers.empty())
            return freeSpace;
        const std::uint64_t room = freeSpaceAnswers.front();
        freeSpaceAnswers.pop_front();
        return room;
    }

    bool record(const std::string& name, tStatus& status) {
        if (status.code < 0)
            return false;
        calls.push_back(name);
        const auto failure = failures.find(name.substr(0, name.find(' ')));
        if (failure == failures.end())
            return true;
        tStatus::setCode(status, failure->second, "test", __FILE__, __LINE__);
        return false;
    }

    std::vector<unsigned char> region;
    std::uint64_t reportedRoom = 0;
    bool reported = false;
};

}  // namespace qxwgen::testing
