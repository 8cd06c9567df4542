#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/qxajel/qxajel.h"
#include "platform/qxajel/testing/QxAjelTesting.h"

namespace qxajel::detail {

// The library's registrations, faults and call log behind one lock. The lock is held only inside these
// operations, never while a session's callback runs.
class SyncLibrary {
public:
    // Made at first use and never destroyed: a thread still inside a call outlives exit().
    static SyncLibrary& instance();

    // Logs the call and spends an armed fault of its function; false when the call must do nothing else
    // (the fault's code is then in the status).
    bool enter(const char* function, std::uint32_t key, qxajel_Status* status);

    // A key already registered is refused; the blocks are copied.
    void add(std::uint32_t key, const testing::Registration& registration, qxajel_Status* status);
    std::uint32_t addWithNewKey(const testing::Registration& registration);
    void remove(std::uint32_t key, qxajel_Status* status);
    bool find(std::uint32_t key, testing::Registration& registration);
    std::vector<std::uint32_t> keys();

    void reset();
    void failCall(const std::string& function, std::int32_t code, int times);
    void enableCallLog(bool enabled);
    std::vector<testing::Call> callLog();
    void clearCallLog();

private:
    struct Fault {
        std::int32_t code;
        int remaining;
    };

    std::mutex mutex_;
    std::map<std::uint32_t, testing::Registration> sessions_;
    std::uint32_t nextKey_ = kFirstHandedOutKey;
    std::map<std::string, Fault> faults_;
    bool logging_ = false;
    std::vector<testing::Call> log_;

    static constexpr std::uint32_t kFirstHandedOutKey = 0x10000000;
};

// Reports `code` as the family's libraries do: an error replaces success or a warning, otherwise the
// first code stays; a code that takes effect writes a detail carrying `reason`.
void report(qxajel_Status* status, std::int32_t code, const char* reason);

}  // namespace qxajel::detail
