#pragma once

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "foundation/qxapal/DeviceSimulation.h"

namespace qxVelmarQXFgenPlugin::nQXAPAL000::testing {

// A simulated device that records what reaches it and answers with a scripted errno and result.
class RecordingDevice : public SimulatedDeviceInterface {
public:
    struct Request {
        std::uint32_t number = 0;
        std::vector<std::byte> input;
        std::uint32_t outputSize = 0;
    };

    // Input is copied, since the span's memory belongs to the caller and may be gone when the test
    // looks. Recording and filling come before the scripted error is returned, so a failed request
    // is seen too.
    int request(std::uint32_t number, tRequestDescriptor& descriptor, std::span<const std::byte> input,
                std::span<std::byte> output) override {
        requests.push_back({number, {input.begin(), input.end()}, static_cast<std::uint32_t>(output.size())});
        // An empty span may hold a null pointer, which memset does not allow even for size 0.
        if (!output.empty())
            std::memset(output.data(), 0x5A, output.size());
        descriptor.result = result;
        return error;
    }
    int requestWithArgument(std::uint32_t number, std::uintptr_t argument) override {
        arguments.emplace_back(number, argument);
        return error;
    }
    int read(std::span<std::byte> buffer, std::uint64_t& count) override {
        if (!buffer.empty())
            std::memset(buffer.data(), 0x33, buffer.size());
        // Reports the whole buffer as read, also when error is set.
        count = buffer.size();
        return error;
    }
    int write(std::span<const std::byte> data, std::uint64_t& count) override {
        written.insert(written.end(), data.begin(), data.end());
        count = data.size();
        return error;
    }

    // An errno value, with 0 for success; it stays in force for later calls until the test changes
    // it.
    int error = 0;
    std::uint64_t result = 0;
    std::vector<Request> requests;
    std::vector<std::pair<std::uint32_t, std::uintptr_t>> arguments;
    std::vector<std::byte> written;
};

// A root whose every path opens the same device (or fails with `openError`); remembers the paths.
class SingleDeviceRoot : public SimulatedDeviceRootInterface {
public:
    explicit SingleDeviceRoot(std::shared_ptr<SimulatedDeviceInterface> device)
        : device_(std::move(device)) {}
    std::shared_ptr<SimulatedDeviceInterface> open(const std::string& path, int& error) override {
        opened.push_back(path);
        error = openError;
        return openError == 0 ? device_ : nullptr;
    }

    int openError = 0;
    std::vector<std::string> opened;

private:
    std::shared_ptr<SimulatedDeviceInterface> device_;
};

}  // namespace qxVelmarQXFgenPlugin::nQXAPAL000::testing
