#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/ErrorCodes.h"
#include "foundation/qxerr/Exception.h"
#include "hardware/components/engine/EngineBoardContext.h"
#include "hardware/components/engine/GenerationEngineInterface.h"

namespace qxVelmarQXFgenPlugin {

// The engine of one kind on every channel of a board: it owns one per-channel engine per channel, in
// channel-list order, and fans each operation out to them, the others first and the master last; the
// master's answer is the answer. An engine takes part only while its channel is present in the shared
// channel list, which is consulted anew at every test. The master is engine 0 until updateMaster
// elects another. Nothing is undone when a later channel fails. An engine over no channel at all has
// no master and is refused when built (qxzyl::kErrorSoftwareFault).
template <typename I>
class MultiChannelGenerationEngineBase : public I {
public:
    MultiChannelGenerationEngineBase(std::shared_ptr<const ChannelList> channels,
                                     std::vector<std::unique_ptr<I>> engines)
        : channels_(std::move(channels)), engines_(std::move(engines)) {
        if (engines_.empty())
            QXERR_THROW_ENTRY(qxerr::catalogue::kErrorSoftwareFault);
    }

    bool isDone() override {
        return conjunction([](I& engine) { return engine.isDone(); });
    }
    std::uint32_t getInstanceId() override { QXERR_THROW_ENTRY(qxerr::catalogue::kErrorSoftwareFault); }
    std::int32_t getState() override {
        const std::int32_t state = master().getState();
        for (std::size_t i = 0; i < otherCount() && isPresent(i); ++i)
            if (other(i).getState() != state)
                QXERR_THROW_ENTRY(qxerr::catalogue::kErrorSoftwareFault);
        return state;
    }
    bool isReady() override {
        return conjunction([](I& engine) { return engine.isReady(); });
    }
    void applyInstanceSettings(const ChannelEngineSettingsList& settings) override {
        fanOut([&](I& engine) { engine.applyInstanceSettings(settings); });
    }
    void prepare() override {
        fanOut([](I& engine) { engine.prepare(); });
    }
    // A channel that fails to start stops every channel; the start failure is reported.
    void start() override {
        try {
            fanOut([](I& engine) { engine.start(); });
        } catch (const std::exception&) {
            try {
                stop();
            } catch (...) {
            }
            throw;
        }
    }
    // Every channel is stopped even when one fails; the first failure is reported.
    void stop() override {
        try {
            master().stop();
        } catch (...) {
            stopOthersFrom(0);
            throw;
        }
        for (std::size_t i = 0; i < otherCount() && isPresent(i); ++i) {
            try {
                other(i).stop();
            } catch (...) {
                stopOthersFrom(i + 1);
                throw;
            }
        }
    }
    void prepareInstance() override {
        fanOut([](I& engine) { engine.prepareInstance(); });
    }
    void invokeInstanceMethod33() override {
        fanOut([](I& engine) { engine.invokeInstanceMethod33(); });
    }
    void invokeInstanceMethod48() override {
        fanOut([](I& engine) { engine.invokeInstanceMethod48(); });
    }
    std::uint32_t getMasterInstanceId() override { return master().getInstanceId(); }
    void updateMaster() override {
        if (contains(master().getInstanceId()))
            return;
        for (std::size_t i = 0; i < engines_.size(); ++i) {
            if (i != masterIndex_ && contains(engines_[i]->getInstanceId())) {
                masterIndex_ = i;
                return;
            }
        }
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorSoftwareFault);
    }

protected:
    // call(engine) on each present other in order, stopping at the first absent one, then on the
    // master; answers the master's result.
    template <typename Call>
    decltype(auto) fanOut(Call&& call) {
        for (std::size_t i = 0; i < otherCount() && isPresent(i); ++i)
            call(other(i));
        return call(master());
    }

    // The master's answer when it must agree with every present other (0xBFFA9178 otherwise).
    template <typename Query>
    auto agreedAnswer(Query&& query) {
        const auto answer = query(master());
        for (std::size_t i = 0; i < otherCount() && isPresent(i); ++i)
            if (query(other(i)) != answer)
                QXERR_THROW_ENTRY(qxerr::catalogue::kErrorSoftwareFault);
        return answer;
    }

    // Whether any present engine answers true; every one is asked.
    template <typename Query>
    bool disjunction(Query&& query) {
        return !conjunction([&](I& engine) { return !query(engine); });
    }

    // The master when it answers true, else the first present other that does; the master when none does.
    template <typename Query>
    I& firstAnswering(Query&& query) {
        if (query(master()))
            return master();
        for (std::size_t i = 0; i < otherCount() && isPresent(i); ++i)
            if (query(other(i)))
                return other(i);
        return master();
    }

    I& master() { return *engines_[masterIndex_]; }

private:
    std::size_t otherCount() const { return engines_.empty() ? 0 : engines_.size() - 1; }
    std::size_t otherIndex(std::size_t i) const { return i < masterIndex_ ? i : i + 1; }
    bool contains(std::uint32_t channel) const {
        return std::find(channels_->begin(), channels_->end(), channel) != channels_->end();
    }
    bool isPresent(std::size_t i) { return contains(engines_[otherIndex(i)]->getInstanceId()); }
    // The i-th other engine; only a present one may be used.
    I& other(std::size_t i) {
        if (!isPresent(i))
            QXERR_THROW_ENTRY(qxerr::catalogue::kErrorSoftwareFault);
        return *engines_[otherIndex(i)];
    }

    template <typename Query>
    bool conjunction(Query&& query) {
        bool answer = query(master());
        for (std::size_t i = 0; i < otherCount() && isPresent(i); ++i)
            answer = query(other(i)) && answer;
        return answer;
    }

    void stopOthersFrom(std::size_t first) {
        for (std::size_t i = first; i < otherCount(); ++i) {
            try {
                engines_[otherIndex(i)]->stop();
            } catch (...) {
            }
        }
    }

    std::shared_ptr<const ChannelList> channels_;
    std::vector<std::unique_ptr<I>> engines_;
    std::size_t masterIndex_ = 0;
};

}  // namespace qxVelmarQXFgenPlugin
