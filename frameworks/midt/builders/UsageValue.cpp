/*
 * Maps the C++ type of a value to the matching typed entry of the elaboration by overload
 * resolution alone. The attribute id stays unnamed in these overloads, since their entries carry
 * just the usage and the value.
 */
#include "frameworks/midt/builders/UsageValue.h"

namespace midt {

void addUsageValue(qxerr::ElaborationBuilder& elaboration, const char* usage, double value, std::uint32_t) {
    elaboration.addUsageDouble(usage, value);
}

void addUsageValue(qxerr::ElaborationBuilder& elaboration, const char* usage, const std::string& value,
                   std::uint32_t) {
    elaboration.addUsageString(usage, value);
}

// A bare `const char*` would land here, because pointer to bool is a standard conversion and beats
// the one to std::string; texts must arrive as std::string.
void addUsageValue(qxerr::ElaborationBuilder& elaboration, const char* usage, bool value, std::uint32_t) {
    elaboration.addUsageBool(usage, value);
}

void addUsageValue(qxerr::ElaborationBuilder& elaboration, const char* usage, int value, std::uint32_t) {
    elaboration.addUsageInt32(usage, value);
}

void addUsageValue(qxerr::ElaborationBuilder& elaboration, const char* usage, unsigned int value,
                   std::uint32_t) {
    elaboration.addUsageUInt32(usage, value);
}

void addUsageValue(qxerr::ElaborationBuilder& elaboration, const char* usage, long value, std::uint32_t) {
    elaboration.addUsageInt64(usage, value);
}

void addUsageValue(qxerr::ElaborationBuilder& elaboration, const char* usage, unsigned long value,
                   std::uint32_t) {
    elaboration.addUsageUInt64(usage, value);
}

}  // namespace midt
