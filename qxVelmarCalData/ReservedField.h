#pragma once

#include <cstdint>
#include <map>

#include <boost/serialization/nvp.hpp>

namespace qxvelmarcaldata {

// Extension slot that ends nearly every record. The software puts no entries in it, but entries read
// from a blob are kept and written back with their record.
class ReservedField {
public:
    virtual ~ReservedField() = default;

    std::map<std::uint16_t, std::uint32_t> reservedFieldMap;

    template <class Archive>
    void serialize(Archive& archive, unsigned int) {
        archive& BOOST_SERIALIZATION_NVP(reservedFieldMap);
    }
};

}  // namespace qxvelmarcaldata
