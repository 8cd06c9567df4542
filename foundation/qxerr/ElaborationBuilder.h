#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/qxerr/Status.h"

namespace qxerr {

// Appends typed entries to "translator_info"."ordered_data" of a status detail, for the message
// translator. A builder whose position is null (the detail belongs to another translator, or could not
// grow) writes nothing; entries cut off by a failed allocation leave the detail well-formed.
class ElaborationBuilder {
public:
    ElaborationBuilder() = default;
    ElaborationBuilder(char* position, Status* status) : position_(position), status_(status) {}

    bool isNull() const { return position_ == nullptr; }
    char* position() const { return position_; }

    ElaborationBuilder& addComment(const char* text);
    ElaborationBuilder& addHeader(const char* text);
    // {"type":"elaboration","usage":key}: a message of the translator's own, without a value.
    ElaborationBuilder& addElaboration(const char* usage);
    // {"type":"empty"}: holds a place, so that the entries after it keep their positions.
    ElaborationBuilder& addEmpty();
    // A plain string in the list, not an object.
    ElaborationBuilder& addText(const char* text);
    ElaborationBuilder& addUsageString(const char* usage, const char* value);
    ElaborationBuilder& addUsageString(const char* usage, const std::string& value) {
        return addUsageString(usage, value.c_str());
    }
    ElaborationBuilder& addUsageDouble(const char* usage, double value);
    // The value as a text of as many digits as tell it apart from its neighbours (the shortest that reads
    // back as it): six would show a value just past a limit as the limit itself.
    ElaborationBuilder& addUsageExactDouble(const char* usage, double value);
    ElaborationBuilder& addUsageInt32(const char* usage, std::int32_t value);
    ElaborationBuilder& addUsageInt32Array(const char* usage, const std::vector<std::int32_t>& values);
    ElaborationBuilder& addUsageUInt32(const char* usage, std::uint32_t value);
    // The value as the text "0x%08X", still of value type "uint32_t".
    ElaborationBuilder& addUsageUInt32Hex(const char* usage, std::uint32_t value);
    ElaborationBuilder& addUsageInt64(const char* usage, std::int64_t value);
    ElaborationBuilder& addUsageUInt64(const char* usage, std::uint64_t value);
    ElaborationBuilder& addUsageUInt64Array(const char* usage, const std::vector<std::uint64_t>& values);
    // The value's "value_type" is {"type":"enum","id":attributeId,"comment":display name,"value_type":"int32_t"}.
    ElaborationBuilder& addUsageEnum(const char* usage, std::int32_t value, std::int32_t attributeId);
    // The values as an array, with the "value_type" object of addUsageEnum.
    ElaborationBuilder& addUsageEnumArray(const char* usage, const std::vector<std::int32_t>& values,
                                          std::int32_t attributeId);
    ElaborationBuilder& addUsageBool(const char* usage, bool value);
    ElaborationBuilder& addUsageStringArray(const char* usage, const std::vector<std::string>& values);
    // Each value as the text addUsageDouble writes for it.
    ElaborationBuilder& addUsageDoubleArray(const char* usage, const std::vector<double>& values);

private:
    template <typename WriteMembers>
    ElaborationBuilder& addEntry(WriteMembers writeMembers);
    template <typename WriteValue>
    ElaborationBuilder& addEnumUsage(const char* usage, std::int32_t attributeId, WriteValue writeValue);
    template <typename WriteValue>
    ElaborationBuilder& addUsage(const char* usage, const char* valueType, WriteValue writeValue,
                                 const char* comment = nullptr);

    char* position_ = nullptr;
    Status* status_ = nullptr;
};

// Opens the translator data of `translatorName` (this library's translator by default).
ElaborationBuilder openTranslatorData(Status& status, const char* translatorName = nullptr);

// Engineering notation: mantissa in [1, 1000), exponent a multiple of 3 ("1.0e6", "-250.0").
const char* formatEngineering(char* buffer, std::size_t size, int precision, double value);

}  // namespace qxerr
