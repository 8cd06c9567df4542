#pragma once

#include <cstdint>
#include <string>

namespace qxjsonconfig {

// The boards present now, one at a time. A non-null iterator handed to an attribute provider means that
// the board at its current position is present. Read operations must not be called at the end.
class DeviceIteratorInterface {
public:
    virtual ~DeviceIteratorInterface() = default;
    virtual void getBusPropertyString(const char* name, std::string& value) = 0;
    virtual void getBusPropertyUInt32(const char* name, std::uint32_t& value) = 0;
    virtual void getDevicePropertyString(const char* name, std::string& value) = 0;
    virtual void getDevicePropertyUInt32(const char* name, std::uint32_t& value) = 0;
    virtual std::string getInterfacePath() = 0;
    virtual std::string getPersistentToken() = 0;
    virtual std::string getDriverName() = 0;
    virtual void next() = 0;
    virtual bool atEnd() = 0;
};

class DeviceIteratorFactoryInterface {
public:
    virtual ~DeviceIteratorFactoryInterface() = default;
    // A new iterator over the boards present now, owned by the caller.
    virtual DeviceIteratorInterface* create() = 0;
};

}  // namespace qxjsonconfig
