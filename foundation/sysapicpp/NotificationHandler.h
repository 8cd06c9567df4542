#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sysapicpp {

// Where the expert reports item changes: change type 1 added, 2 removed, 3 changed, with the names of
// the items concerned (UTF-8).
class NotificationHandler {
public:
    virtual ~NotificationHandler() = default;
    virtual void notify(std::uint32_t changeType, const std::string& name) = 0;
    virtual void notify(std::uint32_t changeType, const std::vector<std::string>& names) = 0;
    virtual bool hasSink() = 0;
};

}  // namespace sysapicpp
