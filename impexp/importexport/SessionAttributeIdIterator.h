#pragma once

#include <cstdint>

#include "miivi/iviwrapper/IviWrapperInterface.h"

namespace impexp {

// Walks the ids of a session's attributes that a configuration document can carry, in the engine's
// order: available, readable and writable (by the user too), and none of the engine's user options.
// Engine errors end the walk with the adapter's exception. The adapter must outlive the walker.
class SessionAttributeIdIterator {
public:
    static SessionAttributeIdIterator begin(miivi::IviWrapperInterface& wrapper);
    static SessionAttributeIdIterator end(miivi::IviWrapperInterface& wrapper);

    ViAttr operator*() const { return static_cast<ViAttr>(attributeId_); }
    SessionAttributeIdIterator& operator++();
    SessionAttributeIdIterator operator++(int);

    friend bool operator==(const SessionAttributeIdIterator&, const SessionAttributeIdIterator&) = default;

private:
    static constexpr std::int32_t kEndPosition = 0x7FFFFFFF;
    static constexpr std::int32_t kEndId = -1;

    SessionAttributeIdIterator(miivi::IviWrapperInterface& wrapper, std::int32_t position, std::int32_t id)
        : wrapper_(&wrapper), position_(position), attributeId_(id) {}
    bool accepts(ViAttr id) const;

    miivi::IviWrapperInterface* wrapper_;
    std::int32_t position_;
    std::int32_t attributeId_;
};

}  // namespace impexp
