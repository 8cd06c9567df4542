#pragma once

#include <cstdint>

#include <boost/serialization/nvp.hpp>

#include "foundation/qxtime/AbsoluteTime.h"

namespace qxvelmarcaldata {

// The stored form of an AbsoluteTime: whole seconds since 1904 in timeMsb, the binary fraction in
// timeLsb. The fraction word comes first in memory, but archives write timeMsb first.
class SerializableQxtypesAbsoluteTime {
public:
    SerializableQxtypesAbsoluteTime() = default;
    explicit SerializableQxtypesAbsoluteTime(const AbsoluteTime& time)
        : timeLsb(time.low), timeMsb(static_cast<std::uint64_t>(time.high)) {}

    AbsoluteTime toAbsoluteTime() const { return AbsoluteTime{timeLsb, static_cast<std::int64_t>(timeMsb)}; }

    std::uint64_t timeLsb = 0;
    std::uint64_t timeMsb = 0;

    template <class Archive>
    void serialize(Archive& archive, unsigned int) {
        archive& BOOST_SERIALIZATION_NVP(timeMsb);
        archive& BOOST_SERIALIZATION_NVP(timeLsb);
    }
};

// 1970-01-01 00:00:00 UTC, the date every new record carries until an adjustment is made.
inline SerializableQxtypesAbsoluteTime unixEpochTimestamp() {
    return SerializableQxtypesAbsoluteTime(AbsoluteTime::fromSeconds(AbsoluteTime::kSecondsFrom1904To1970));
}

}  // namespace qxvelmarcaldata
