#include "config-plugin/qxjsonconfig/DeviceEntry.h"

#include "config-plugin/qxjsonlh/Json.h"

namespace qxjsonconfig {

cJSON* DeviceEntry::getJSON(int location) const {
    switch (location) {
        case kRunTime:
            return runTime_;
        case kPersisted:
            return persisted_;
        default:
            return nullptr;
    }
}

bool DeviceEntry::getBool(const char* name, int location) const {
    return qxjsonlh::getMemberValue<bool>(getJSON(location), name);
}

std::string DeviceEntry::getString(const char* name, int location) const {
    return qxjsonlh::getMemberValue<std::string>(getJSON(location), name);
}

std::optional<bool> DeviceEntry::findBool(const char* name, int location) const {
    const cJSON* member = qxjsonlh::findObjectItem(getJSON(location), name);
    if (!member)
        return std::nullopt;
    return qxjsonlh::getValue<bool>(member);
}

bool operator==(const DeviceEntry& a, const DeviceEntry& b) {
    return a.token_ == b.token_ && qxjsonlh::equals(a.runTime_, b.runTime_) &&
           qxjsonlh::equals(a.persisted_, b.persisted_);
}

}  // namespace qxjsonconfig
