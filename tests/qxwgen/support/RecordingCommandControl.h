/*
 * Lets tests script a board and afterwards see what was asked of it. Each command goes through
 * record, which logs it and decides whether it takes effect; only then is an argument stored or an
 * answer given. Tests set the answer and failure fields beforehand and read calls, transfers and
 * the stored arguments afterwards.
 */
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "qxwgen/hwControl/CommandControlInterface.h"

namespace qxwgen::testing {

// A board's command control that records each command by name, answers from its fields, and fails
// the commands named in `failures` with their code.
class RecordingCommandControl : public CommandControlInterface {
public:
    void readHWTraits(HWTraits& traits, tStatus& status, bool) override {
        if (record("readHWTraits", status))
            traits = boardTraits;
    }
    void writeSettings(const qxVelmarQXFgenPlugin::GenerationSettingsBlock& settings,
                       tStatus& status) override {
        if (record("writeSettings", status))
            writtenSettings = settings;
    }
    void writeFullSettings(const FullGenerationSettingsBlock&, tStatus& status) override {
        record("writeFullSettings", status);
    }
    void reservedCommand5(std::uint32_t, tStatus& status) override { record("reservedCommand5", status); }
    void configure(tStatus& status, bool flag) override {
        if (record("configure", status))
            configureFlag = flag;
    }
    void reservedCommand7(tStatus& status) override { record("reservedCommand7", status); }
    void initiate(tStatus& status) override { record("initiate", status); }
    void reset(tStatus& status) override { record("reset", status); }
    void abort(tStatus& status) override { record("abort", status); }
    void queryDone(bool& done, tStatus& status) override {
        if (record("queryDone", status))
            done = generationDone;
    }
    void queryUnderflow(bool& underflow, tStatus& status) override {
        if (record("queryUnderflow", status))
            underflow = dataUnderflow;
    }
    // A failed start is logged in calls but adds no transfer and leaves the countdown as it was.
    void startTransfer(const TransferRequest& request, tStatus& status) override {
        if (!record("startTransfer", status))
            return;
        transfers.push_back(request);
        pollsUntilDone = pollsPerTransfer;
    }
    void queryTransferDone(bool& done, tStatus& status) override {
        if (!record("queryTransferDone", status))
            return;
        // With pollsPerTransfer 2 the countdown runs 2, 1, 0, -1: two polls answer false and the
        // third true. Below zero it is not decremented further, so later polls answer false until
        // another transfer starts.
        done = pollsUntilDone >= 0 && --pollsUntilDone < 0;
    }
    void reservedCommand15(tStatus& status) override { record("reservedCommand15", status); }
    void resetStreamPosition(tStatus& status) override { record("resetStreamPosition", status); }
    std::uint64_t queryStreamFreeWords(tStatus& status) override {
        return record("queryStreamFreeWords", status) ? streamFreeWords : 0;
    }

    // Commands with the given name, in order.
    std::size_t count(const std::string& name) const {
        std::size_t n = 0;
        for (const auto& call : calls)
            n += call == name ? 1 : 0;
        return n;
    }

    std::vector<std::string> calls;
    // An entry stays in force for each later call of that command until the test removes it.
    std::map<std::string, std::int32_t> failures;
    HWTraits boardTraits{};
    qxVelmarQXFgenPlugin::GenerationSettingsBlock writtenSettings{};
    std::vector<TransferRequest> transfers;
    bool configureFlag = false;
    bool generationDone = false;
    bool dataUnderflow = false;
    std::uint64_t streamFreeWords = 0;
    // Polls of queryTransferDone that answer false after each startTransfer; -1: never done.
    int pollsPerTransfer = 0;
    // Starts at 0, so a poll made before the first transfer answers true.
    int pollsUntilDone = 0;

private:
    // Returns true only if the command should take effect. With an error already in the status it
    // does nothing and logs nothing, so calls shows what would have reached the board. The name is
    // logged before the failure lookup, which keeps failing commands visible.
    bool record(const char* name, tStatus& status) {
        if (status.code < 0)
            return false;
        calls.emplace_back(name);
        const auto failure = failures.find(name);
        if (failure == failures.end())
            return true;
        tStatus::setCode(status, failure->second, "test", __FILE__, __LINE__);
        return false;
    }
};

}  // namespace qxwgen::testing
