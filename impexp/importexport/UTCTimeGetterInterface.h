#pragma once

#include <string>

namespace impexp {

// The time stamp source of an export.
class UTCTimeGetterInterface {
public:
    virtual ~UTCTimeGetterInterface() = default;
    // The current time in UTC as YYYY-MM-DDThh:mm:ss.
    virtual std::string getTime() const = 0;
};

}  // namespace impexp
