#pragma once

// Attribute values as text, read and written through the loaded plug-in's typed exports: what the tests
// that go over every attribute of the driver share.
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "api/include/qxFgenVelmar.h"
#include "platform/ivi/ivi.h"
#include "tests/api/LoadedPlugin.h"

namespace qxtest {

// What a read answered: its status and, when it succeeded, the value as text.
struct Reading {
    ViStatus status = VI_SUCCESS;
    std::string value;
    bool operator==(const Reading&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Reading& reading) {
    return out << reading.value << " (status " << reading.status << ")";
}

inline std::string realText(double value) {
    std::ostringstream out;
    out.precision(17);
    out << value;
    return out.str();
}

// Reads the attribute of IVI type `type` (IVI_VAL_INT32, ...) on `channel` through the typed export.
inline Reading readAttribute(ViSession vi, const char* channel, ViAttr id, ViInt32 type) {
    Reading reading;
    switch (type) {
        case IVI_VAL_BOOLEAN: {
            ViBoolean value = 7;
            reading.status = QX_PLUGIN(qxFgenVelmar_GetAttributeViBoolean)(vi, channel, id, &value);
            reading.value = std::to_string(value);
            break;
        }
        case IVI_VAL_INT32: {
            ViInt32 value = -7;
            reading.status = QX_PLUGIN(qxFgenVelmar_GetAttributeViInt32)(vi, channel, id, &value);
            reading.value = std::to_string(value);
            break;
        }
        case IVI_VAL_INT64: {
            ViInt64 value = -7;
            reading.status = QX_PLUGIN(qxFgenVelmar_GetAttributeViInt64)(vi, channel, id, &value);
            reading.value = std::to_string(value);
            break;
        }
        case IVI_VAL_REAL64: {
            ViReal64 value = -7.0;
            reading.status = QX_PLUGIN(qxFgenVelmar_GetAttributeViReal64)(vi, channel, id, &value);
            reading.value = realText(value);
            break;
        }
        case IVI_VAL_SESSION: {
            ViSession value = 7;
            reading.status = QX_PLUGIN(qxFgenVelmar_GetAttributeViSession)(vi, channel, id, &value);
            reading.value = std::to_string(value);
            break;
        }
        case IVI_VAL_STRING: {
            char value[1024] = {};
            reading.status =
                QX_PLUGIN(qxFgenVelmar_GetAttributeViString)(vi, channel, id, sizeof value, value);
            reading.value = value;
            break;
        }
        default:
            ADD_FAILURE() << id << " has type " << type;
    }
    if (reading.status < 0)
        reading.value.clear();
    return reading;
}

// Writes the value as text through the typed export of the type; a type no export writes (ViInt64) gives
// VI_ERROR_PARAMETER1.
inline ViStatus setAttribute(ViSession vi, const char* channel, ViAttr id, ViInt32 type,
                             const std::string& value) {
    switch (type) {
        case IVI_VAL_BOOLEAN:
            return QX_PLUGIN(qxFgenVelmar_SetAttributeViBoolean)(vi, channel, id,
                                                                 value == "1" ? VI_TRUE : VI_FALSE);
        case IVI_VAL_INT32:
            return QX_PLUGIN(qxFgenVelmar_SetAttributeViInt32)(vi, channel, id, std::stoi(value));
        case IVI_VAL_REAL64:
            return QX_PLUGIN(qxFgenVelmar_SetAttributeViReal64)(vi, channel, id, std::stod(value));
        case IVI_VAL_STRING:
            return QX_PLUGIN(qxFgenVelmar_SetAttributeViString)(vi, channel, id, value.c_str());
        default:
            return VI_ERROR_PARAMETER1;
    }
}

// The values a set of an attribute tries, other than the one it reads: neighbours of it and the values
// attributes of the type commonly take.
inline std::vector<std::string> candidateValues(ViInt32 type, const Reading& fresh) {
    switch (type) {
        case IVI_VAL_BOOLEAN:
            return {fresh.value == "0" ? "1" : "0"};
        case IVI_VAL_INT32: {
            const long current = std::stol(fresh.value);
            std::vector<std::string> values{std::to_string(current + 1), std::to_string(current - 1)};
            for (const long value : {0L, 1L, 2L, 3L, 4L, 5L, 10L, 64L, 100L, 1000L, 4096L})
                values.push_back(std::to_string(value));
            return values;
        }
        case IVI_VAL_REAL64: {
            const double current = std::stod(fresh.value);
            std::vector<std::string> values{realText(current * 2), realText(current / 2),
                                            realText(current + 1), realText(current - 1)};
            for (const double value : {0.0, 0.5, 1.0, 1e-6, 1e6, 10e6, 100e6})
                values.push_back(realText(value));
            return values;
        }
        case IVI_VAL_STRING:
            return {"", "PFI0", "PFI1", "PXI_Trig0", "ClkIn", "OnboardClock", "PXI_Clk", "script1"};
        default:
            return {};
    }
}

}  // namespace qxtest
