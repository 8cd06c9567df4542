#pragma once

// A waveform-data-type object as the graphical environment hands it over: its first word is its table of
// operations, of which the driver calls the one at index 18 with request 1 and an 80-byte record.
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

namespace qxtest {

struct FakeWdtWaveform {
    using Operation = std::int32_t (*)(void* self, std::int32_t request, unsigned char* record);
    static std::int32_t describe(void* self, std::int32_t request, unsigned char* record) {
        const auto& waveform = *static_cast<FakeWdtWaveform*>(self);
        if (request != 1)
            return -1;
        const double* samples = waveform.nullSamples ? nullptr : waveform.samples->data();
        const auto count = waveform.count.value_or(static_cast<std::uint32_t>(waveform.samples->size()));
        std::memcpy(record + 16, &waveform.dT, sizeof waveform.dT);
        std::memcpy(record + 32, &count, sizeof count);
        std::memcpy(record + 48, &samples, sizeof samples);
        return waveform.result;
    }
    static constexpr Operation kTable[19] = {nullptr, nullptr, nullptr, nullptr, nullptr,  nullptr, nullptr,
                                             nullptr, nullptr, nullptr, nullptr, nullptr,  nullptr, nullptr,
                                             nullptr, nullptr, nullptr, nullptr, &describe};

    const Operation* table = kTable;
    double dT = 0.0;
    const std::vector<double>* samples = nullptr;
    std::int32_t result = 0;
    // What the object describes in place of its own samples.
    std::optional<std::uint32_t> count;
    bool nullSamples = false;
};

}  // namespace qxtest
