#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frameworks/atat/attributes/Attribute.h"
#include "frameworks/atat/attributes/AttributeRegistry.h"

namespace qxVelmarQXFgenPlugin {

// The streaming waveform each channel's attributes choose (by name or by handle), set aside for the
// life of the object: both attributes of every channel hold their defaults, written without the setters'
// hooks, and get their own state back, marked dirty, when it ends. The registry's attributes must
// outlive it and the registry must not change in between.
//
// Thread: the caller of an exported function, under the session lock.
class StreamingChoicesAside {
public:
    explicit StreamingChoicesAside(const atat::AttributeRegistry& registry);
    ~StreamingChoicesAside();
    StreamingChoicesAside(const StreamingChoicesAside&) = delete;
    StreamingChoicesAside& operator=(const StreamingChoicesAside&) = delete;

    // The names and the handles chosen, one per channel that chose one, in registry order.
    const std::vector<std::string>& names() const { return names_; }
    const std::vector<std::int32_t>& handles() const { return handles_; }

private:
    template <class T>
    struct Held {
        atat::Attribute<T>* attribute;
        T desired;
        T coerced;
        atat::Authorship authorship;
    };
    template <class T>
    static void setAside(atat::Attribute<T>& attribute, std::vector<Held<T>>& held, std::vector<T>& chosen);

    std::vector<Held<std::string>> heldNames_;
    std::vector<Held<std::int32_t>> heldHandles_;
    std::vector<std::string> names_;
    std::vector<std::int32_t> handles_;
};

}  // namespace qxVelmarQXFgenPlugin
