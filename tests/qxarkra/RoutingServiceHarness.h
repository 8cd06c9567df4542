#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "foundation/qxapal/DeviceSimulation.h"
#include "foundation/qxerr/Status.h"
#include "hardware/simulatedDevice/SimulatedVelmarDeviceRoot.h"
#include "hardware/simulatedDevice/SimulatedVelmarRouting.h"

// What the routing service hands to the adaptor (a reallocation function that can be made to fail, and
// a demotion function that records its calls), and a simulated board behind a device path.
namespace qxarkra::testing {

// The reallocation function: C realloc, or null while `refusing`; records the sizes asked for.
class Reallocation {
public:
    static void* reallocate(void* block, std::size_t size) {
        std::lock_guard lock(state().mutex);
        state().sizes.push_back(size);
        return state().refusing ? nullptr : std::realloc(block, size);
    }
    static void refuse(bool refusing) {
        std::lock_guard lock(state().mutex);
        state().refusing = refusing;
    }
    static std::vector<std::size_t> sizes() {
        std::lock_guard lock(state().mutex);
        return state().sizes;
    }
    static void reset() {
        std::lock_guard lock(state().mutex);
        state().sizes.clear();
        state().refusing = false;
    }

private:
    struct State {
        std::mutex mutex;
        std::vector<std::size_t> sizes;
        bool refusing = false;
    };
    static State& state() {
        static State shared;
        return shared;
    }
};

// An output text of the service: a block of the reallocation function, freed at the end of the scope.
struct CallerText {
    char* text = nullptr;

    CallerText() = default;
    explicit CallerText(const char* initial)
        : text(static_cast<char*>(std::malloc(std::strlen(initial) + 1))) {
        std::strcpy(text, initial);
    }
    ~CallerText() { std::free(text); }
    CallerText(const CallerText&) = delete;
    CallerText& operator=(const CallerText&) = delete;

    char** out() { return &text; }
    std::string str() const { return text ? text : "<null>"; }
};

// The demotion function: records (context, event, status code) and leaves a detail in the status it gets.
class DemotionRecorder {
public:
    struct Call {
        void* context;
        std::uint32_t event;
        std::int32_t statusCode;
    };

    static std::int32_t callback(void* context, std::uint32_t event, qxerr::Status* status) {
        auto* recorder = static_cast<DemotionRecorder*>(context);
        {
            std::lock_guard lock(recorder->mutex_);
            recorder->calls_.push_back({context, event, status->code});
        }
        qxerr::Status::setCode(*status, -1);
        qxerr::Status::setDetail(*status, R"({"left":"by the service"})");
        recorder->changed_.notify_all();
        return 7;
    }

    // Waits up to 5 s for `count` calls; answers the calls seen.
    std::vector<Call> waitFor(std::size_t count) {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, std::chrono::seconds(5), [&] { return calls_.size() >= count; });
        return calls_;
    }
    std::vector<Call> calls() {
        std::lock_guard lock(mutex_);
        return calls_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Call> calls_;
};

// A simulated board at `path` under a simulation root for the length of a scope.
struct SimulatedRoutingBoard {
    static constexpr char kRoot[] = "/qx-simulated/qxarkra";

    std::shared_ptr<qxVelmarQXFgenPlugin::SimulatedVelmarDeviceRoot> root =
        std::make_shared<qxVelmarQXFgenPlugin::SimulatedVelmarDeviceRoot>();
    qxVelmarQXFgenPlugin::nQXAPAL000::ScopedSimulationRoot scope{kRoot, root};
    static constexpr char kBoardPath[] = "/qx-simulated/qxarkra/velmar0";

    std::string path = kBoardPath;
    std::shared_ptr<qxVelmarQXFgenPlugin::SimulatedVelmarBoard> board = root->addBoard(path);

    qxVelmarQXFgenPlugin::SimulatedVelmarRouting& routing() { return board->routing(); }
};

}  // namespace qxarkra::testing
