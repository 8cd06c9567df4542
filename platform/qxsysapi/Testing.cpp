// The testing header's control functions.

#include <algorithm>

#include "platform/qxsysapi/BStr.h"
#include "platform/qxsysapi/Enumerator.h"
#include "platform/qxsysapi/PropertyBag.h"
#include "platform/qxsysapi/ServiceState.h"

namespace qxsysapi::testing {

using detail::ServiceState;

// Objects still alive keep counting in liveObjects, so a test that compares counts has to release
// its own references.
void reset() {
    ServiceState::instance().reset();
}

void setBoards(std::vector<FixtureBoard> boards) {
    ServiceState::instance().setBoards(std::move(boards));
}

void injectFailure(Interface where, unsigned slot, HRESULT result, std::wstring errorText, int times) {
    ServiceState::instance().injectFailure(where, slot, {result, std::move(errorText)}, times);
}

void scriptReply(Interface where, unsigned slot, Reply reply) {
    ServiceState::instance().scriptReply(where, slot, std::move(reply));
}

std::vector<CallRecord> calls() {
    return ServiceState::instance().calls();
}

// Works on a copy of the log; a call counts only if both interface and slot match.
std::size_t callCount(Interface where, unsigned slot) {
    const std::vector<CallRecord> all = calls();
    return static_cast<std::size_t>(std::count_if(all.begin(), all.end(), [&](const CallRecord& call) {
        return call.where == where && call.slot == slot;
    }));
}

int liveObjects() {
    return detail::liveObjectCount();
}

// Release answers the count left after it, so the probe's own reference drops out: 2 rises to 3
// and comes back as 2. The object must not be null.
std::uint32_t referenceCount(IUnknown* object) {
    object->AddRef();
    return object->Release();
}

std::size_t notificationHandlerCount() {
    return ServiceState::instance().handlers().size();
}

void notifyHandlers(std::uint32_t changeType, const std::vector<std::wstring>& itemNames) {
    // Walks a snapshot that holds its own handler references, with the mutex free, so a handler
    // may register or remove handlers from inside notify. Such changes take effect from the next
    // round.
    for (const ServiceState::Registration& registration : ServiceState::instance().handlers()) {
        // A new enumerator for each handler, so that one handler's reading does not move the
        // position the next one starts from.
        const auto names = detail::Ref<IzySysEnumStringList>::adopt(new detail::NameEnumerator(itemNames));
        registration.handler->notify(registration.source, changeType, names.get());
    }
}

// The caller owns the returned reference and must release it. When a tag occurs twice in the list,
// the later value wins.
IzySysPropertyBag4* createBag(const std::vector<Property>& properties) {
    detail::PropertyMap values;
    for (const Property& property : properties)
        values[property.tag] = property.value;
    return new detail::PropertyBag(std::move(values));
}

}  // namespace qxsysapi::testing
