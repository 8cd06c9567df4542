#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/qxrocoapi/qxrocoapi.h"
#include "platform/qxrocoapi/testing/QxRocoApiTesting.h"

namespace qxrocoapi::detail {

struct RouteModel {
    qxrocoapi_Session session = nullptr;
    int state = 0;
    std::string source;
    std::string destination;
};

struct TerminalContainer {
    std::vector<std::string> terminals;
    // Iterators live as long as their container.
    std::vector<std::unique_ptr<std::size_t>> iterators;
};

// The library's whole state behind one lock. Every operation takes the lock for its whole run; the
// entry points (EntryPoints.cpp) translate between the C calls and these operations.
class RoutingLibrary {
public:
    // Made at first use and never destroyed: a thread still inside a call outlives exit().
    static RoutingLibrary& instance();

    // Logs the call and spends an armed fault of its function; false when the call must do nothing
    // else (the fault's code is then in the status).
    bool enter(testing::Call call, qxrocoapi_Status* status);

    qxrocoapi_Session createSession();
    void destroySession(qxrocoapi_Session session);
    // The route ends in the target state of `attributes` (calculated without them).
    qxrocoapi_RouteId calculateRoute(qxrocoapi_Session session, const char* source, const char* destination,
                                     qxrocoapi_Handle attributes, qxrocoapi_Status* status);
    // Moves the route from state `from` to state `to`; a route in another state is refused.
    void stepRoute(qxrocoapi_Session session, qxrocoapi_RouteId route, int from, int to,
                   qxrocoapi_Status* status);
    void destroyRoute(qxrocoapi_Session session, qxrocoapi_RouteId route, qxrocoapi_Status* status);
    bool checkSession(qxrocoapi_Session session, qxrocoapi_Status* status);
    bool isValidTerminal(const char* terminal);

    qxrocoapi_Handle newContainer(const char* device);
    qxrocoapi_Handle beginContainer(qxrocoapi_Handle container);
    const std::string* terminalAt(qxrocoapi_Handle iterator, qxrocoapi_Status* status);
    void advance(qxrocoapi_Handle iterator);
    bool isEnd(qxrocoapi_Handle iterator);
    void destroyContainer(qxrocoapi_Handle container);

    qxrocoapi_Handle newAttributes();
    void setTargetState(qxrocoapi_Handle attributes, std::uint32_t state, qxrocoapi_Status* status);
    void destroyAttributes(qxrocoapi_Handle attributes);

    // Test control.
    void reset();
    void setTerminalNames(const std::vector<std::string>& names);
    void failCall(const std::string& function, std::int32_t code, int times);
    void enableCallLog(bool enabled);
    std::vector<testing::Call> callLog();
    void clearCallLog();
    int routeState(qxrocoapi_RouteId route);
    std::size_t openSessionCount();
    std::size_t openHandleCount();

private:
    struct Fault {
        std::int32_t code;
        int remaining;
    };

    RouteModel* findRoute(qxrocoapi_Session session, qxrocoapi_RouteId route, qxrocoapi_Status* status);
    TerminalContainer* containerOf(qxrocoapi_Handle iterator);

    std::mutex mutex_;
    std::map<qxrocoapi_Session, std::unique_ptr<char>> sessions_;
    std::map<qxrocoapi_RouteId, RouteModel> routes_;
    qxrocoapi_RouteId nextRoute_ = 1;
    std::map<qxrocoapi_Handle, std::unique_ptr<std::uint32_t>> attributes_;
    std::map<qxrocoapi_Handle, std::unique_ptr<TerminalContainer>> containers_;
    std::vector<std::string> terminalNames_;
    std::map<std::string, Fault> faults_;
    bool logging_ = false;
    std::vector<testing::Call> log_;
};

// Reports `code` as the family's libraries do: an error replaces success or a warning, otherwise the
// first code stays; a code that takes effect writes a detail carrying `reason`.
void report(qxrocoapi_Status* status, std::int32_t code, const char* reason);

}  // namespace qxrocoapi::detail
