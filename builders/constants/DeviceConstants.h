#pragma once

namespace qxVelmarQXFgenPlugin {

// Base of a board family's constant set; builders are handed its members, never the set.
class DeviceConstants {
public:
    virtual ~DeviceConstants() = default;
};

}  // namespace qxVelmarQXFgenPlugin
