#pragma once

#include <boost/noncopyable.hpp>
#include <ctime>

#include "impexp/importexport/UTCTimeGetterInterface.h"

namespace impexp {

// The system clock at whole seconds. A time the system cannot convert to UTC raises a standard
// exception ("could not convert calendar time to UTC time").
class UTCTimeGetter : public UTCTimeGetterInterface, private boost::noncopyable {
public:
    std::string getTime() const override;

    // The ISO 8601 extended form of a calendar time, without fraction or zone.
    static std::string format(std::time_t time);
};

}  // namespace impexp
