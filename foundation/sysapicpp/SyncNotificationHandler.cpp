/*
 * Delivers item changes to the sink currently set. Setting, clearing, testing and delivering take
 * the same lock, and both notify overloads end in the list version, which wraps the names in an
 * enumerator for the sink.
 */
#include "foundation/sysapicpp/SyncNotificationHandler.h"

#include <exception>
#include <mutex>
#include <vector>

#include "foundation/sysapicpp/ExpertBoundary.h"

namespace sysapicpp {

void SyncNotificationHandler::setSink(IzySysExpertNotificationSink* sink) {
    const std::lock_guard<CodeMart::CqxCS> guard(section_);
    sink_ = CQXComPtr<IzySysExpertNotificationSink>::share(sink);
}

void SyncNotificationHandler::clearSink() {
    const std::lock_guard<CodeMart::CqxCS> guard(section_);
    sink_.reset();
}

bool SyncNotificationHandler::hasSink() {
    const std::lock_guard<CodeMart::CqxCS> guard(section_);
    // The answer can be out of date once the lock is released.
    return static_cast<bool>(sink_);
}

void SyncNotificationHandler::notify(std::uint32_t changeType, const std::string& name) {
    notify(changeType, std::vector<std::string>{name});
}

void SyncNotificationHandler::notify(std::uint32_t changeType, const std::vector<std::string>& names) {
    const std::lock_guard<CodeMart::CqxCS> guard(section_);
    // Without a sink the change is dropped, not kept for a later one.
    if (!sink_)
        return;
    try {
        // This extra reference keeps the sink alive through the call even if `sink_` is replaced
        // meanwhile on this thread.
        const CQXComPtr<IzySysExpertNotificationSink> sink = sink_;
        const CQXComPtr<IzySysEnumStringList> enumerator = makeItemNameEnumerator(names);
        sink->notify(expert_, changeType, enumerator.get());
    } catch (const std::exception&) {
    } catch (std::int32_t) {
    } catch (std::uint32_t) {
    }
}

}  // namespace sysapicpp
