/*
 * Keeps the board's numbers, model name and assembly date in a form that can be archived, for use
 * inside the manufacturing record.
 */
#pragma once

#include <cstdint>
#include <string>

#include <boost/serialization/nvp.hpp>

#include "qxVelmarCalData/ReservedField.h"
#include "qxVelmarCalData/SerializableQxtypesAbsoluteTime.h"

namespace qxvelmarcaldata {

// Identifies the board.
class ModuleInfo {
public:
    virtual ~ModuleInfo() = default;

    std::uint32_t serialNumber = 0;
    std::uint32_t productNumber = 0;
    std::string modelName;
    // Both words start at 0, which means the start of 1904; defaultModuleInfo() replaces this with
    // 1970-01-01 for a new store.
    SerializableQxtypesAbsoluteTime moduleAssemblyDate;
    ReservedField reservedField;

    template <class Archive>
    void serialize(Archive& archive, unsigned int) {
        archive& BOOST_SERIALIZATION_NVP(serialNumber);
        archive& BOOST_SERIALIZATION_NVP(productNumber);
        archive& BOOST_SERIALIZATION_NVP(modelName);
        archive& BOOST_SERIALIZATION_NVP(moduleAssemblyDate);
        archive& BOOST_SERIALIZATION_NVP(reservedField);
    }
};

}  // namespace qxvelmarcaldata
