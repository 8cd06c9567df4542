#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "foundation/qxapal/DeviceSimulation.h"

namespace qxVelmarQXFgenPlugin::testing {

// One request as the kernel driver saw it: the output block as it arrived holds the presets.
struct RecordedRequest {
    std::uint32_t command = 0;
    std::vector<std::byte> input;
    std::vector<std::byte> outputOnArrival;
};

template <class T>
T valueAt(const std::vector<std::byte>& bytes, std::size_t offset) {
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

template <class T>
void putValue(std::span<std::byte> bytes, std::size_t offset, T value) {
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}

// A kernel device behind the device-file seam that records every request and answers through a
// scripted function (by default it leaves the output block alone and succeeds).
class RecordingKernelDevice : public nQXAPAL000::SimulatedDeviceInterface {
public:
    using Answer = std::function<int(const RecordedRequest& request, std::span<std::byte> output)>;

    int request(std::uint32_t command, nQXAPAL000::tRequestDescriptor&, std::span<const std::byte> input,
                std::span<std::byte> output) override {
        requests.push_back({command, {input.begin(), input.end()}, {output.begin(), output.end()}});
        return answer ? answer(requests.back(), output) : 0;
    }

    std::vector<RecordedRequest> requests;
    Answer answer;
};

// The simulation root: every path under it opens the one recording device, unless openError is set.
class RecordingKernelRoot : public nQXAPAL000::SimulatedDeviceRootInterface {
public:
    std::shared_ptr<nQXAPAL000::SimulatedDeviceInterface> open(const std::string&, int& error) override {
        error = openError;
        return openError == 0 ? device : nullptr;
    }

    std::shared_ptr<RecordingKernelDevice> device = std::make_shared<RecordingKernelDevice>();
    int openError = 0;
};

}  // namespace qxVelmarQXFgenPlugin::testing
