#pragma once

#include <cstdint>

#include "frameworks/iattr/AuthorshipInfoInterface.h"

namespace iattr {

class AttributeInfoBaseInterface : public virtual AuthorshipInfoInterface {
public:
    virtual std::uint32_t getId() const = 0;
    // The channel (repeated-capability) name, "" for a device-wide attribute; valid while the attribute
    // lives.
    virtual const char* getName() const = 0;
};

}  // namespace iattr
