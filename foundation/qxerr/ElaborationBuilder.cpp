/*
 * Appends typed JSON entries to the ordered_data list inside a status detail. openTranslatorData
 * finds or creates that list and returns a builder holding a raw write position inside it. The add
 * methods write there and move the position past what they wrote, so entries appear in call order.
 * Objects are framed by addEntry, and usage entries reach it through addUsage or addEnumUsage,
 * which take a callback for the value. The detail may grow during a write, which is why the
 * position each json call returns replaces the one before it.
 */
#include "foundation/qxerr/ElaborationBuilder.h"

#include <charconv>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "foundation/identity/DeliverableIdentity.h"
#include "foundation/qxerr/AttributeDisplayName.h"
#include "foundation/qxerr/json/JsonReader.h"
#include "foundation/qxerr/json/JsonWriter.h"

namespace qxerr {
namespace {

using json::growStatusDetail;

// Keys whose int32 values are attribute identifiers, and so also get the display name.
constexpr const char* kAttributeKeys[] = {
    "kUsageTypeAttributeId",     "kUsageTypeAttributeIdentifier", "kUsageTypeAffectedAttribute",
    "kUsageTypeConflictingAttr", "kUsageTypeConflictingProperty", "kUsageTypeUnspecifiedProperty",
};

// The match is exact and case-sensitive, and usage must not be null because it goes straight to
// strcmp.
bool isAttributeKey(const char* usage) {
    for (const char* key : kAttributeKeys) {
        if (std::strcmp(key, usage) == 0)
            return true;
    }
    return false;
}

// A member that getString cannot read as a string counts as different. The stored text is still in
// its escaped JSON form, so it is compared through equalsUnescaped and not byte by byte.
bool stringMemberDiffers(const char* value, const char* expected) {
    std::size_t length;
    const char* raw = json::getString(value, nullptr, &length, nullptr);
    return !raw || !json::equalsUnescaped(expected, raw, length);
}

// "NaN", "Infinity", "-Infinity", or the engineering notation with precision 6.
const char* doubleText(char* buffer, std::size_t size, double value) {
    // NaN is tested first because every ordered comparison with it is false, so the infinity test
    // below would let it through.
    if (std::isnan(value))
        return "NaN";
    // Only an infinity exceeds the largest finite double. It must not reach formatEngineering,
    // where dividing it by 1000 leaves it infinite and the scaling loop would never end.
    if (std::fabs(value) > std::numeric_limits<double>::max())
        return value < 0 ? "-Infinity" : "Infinity";
    return formatEngineering(buffer, size, 6, value);
}

// "NaN", "Infinity", "-Infinity", or the shortest text that reads back as the value.
const char* exactDoubleText(char* buffer, std::size_t size, double value) {
    // Non-finite values share the spellings of doubleText. For the rest, std::to_chars writes no
    // terminator, so one byte of the buffer is held back for it.
    if (std::isnan(value) || std::isinf(value))
        return doubleText(buffer, size, value);
    *std::to_chars(buffer, buffer + size - 1, value).ptr = '\0';
    return buffer;
}

}  // namespace

// Gives a null builder when no room can be reserved or when the detail already names a different
// translator. The first caller settles the name; later calls with the same name continue the same
// list.
ElaborationBuilder openTranslatorData(Status& status, const char* translatorName) {
    const char* name = translatorName ? translatorName : qx::identity::kTranslatorName;
    char* end = Status::reserveDetail(status, 2);
    if (!end)
        return {};
    const char* detail = status.detail;
    if (const char* translator = json::findMember(detail, "translator")) {
        if (stringMemberDiffers(translator, name))
            return {};
    } else {
        // The new end is kept so that translator_info is written after this member.
        end = json::addString(end, "translator", name, growStatusDetail, &status);
    }
    // Looked up from status.detail again, not from the local detail pointer, because adding the
    // translator may have grown the buffer.
    char* info = const_cast<char*>(json::findMember(status.detail, "translator_info"));
    char* list = nullptr;
    if (!info) {
        // Neither this object nor its array is closed here: the returned position has to stay
        // inside ordered_data, where the next entry goes.
        info = json::openObject(end, "translator_info", growStatusDetail, &status);
        info = json::addString(info, "is_debug", "0", growStatusDetail, &status);
        info = json::addInt32(info, "version", 1, growStatusDetail, &status);
        list = json::openArray(info, "ordered_data", growStatusDetail, &status);
    } else if (const char* existing = json::findMember(info, "ordered_data")) {
        // The end of the existing list is the write position, so new entries follow those of
        // earlier calls.
        list = const_cast<char*>(json::containerEnd(existing));
    } else {
        char* front = json::addString(info, "is_debug", "0", growStatusDetail, &status);
        front = json::addInt32(front, "version", 1, growStatusDetail, &status);
        list = json::openArray(front, "ordered_data", growStatusDetail, &status);
    }
    return {list, &status};
}

// Frames one object in the list. The callback gets the position inside the new object and must
// return the position after its last member; closeObject then steps out of the object, and that
// becomes the place for the next entry. The position points into the detail, so writing to the
// same status by another route between calls may leave it stale.
template <typename WriteMembers>
ElaborationBuilder& ElaborationBuilder::addEntry(WriteMembers writeMembers) {
    char* entry = json::openObject(position_, nullptr, growStatusDetail, status_);
    entry = writeMembers(entry);
    position_ = json::closeObject(entry);
    return *this;
}

// Writes the members in a fixed order: type, usage, the value, value_type and an optional comment.
// writeValue must write the whole "value" member, key included, and return the position after it.
// It runs before this call returns, so callbacks may refer to the caller's local buffers.
template <typename WriteValue>
ElaborationBuilder& ElaborationBuilder::addUsage(const char* usage, const char* valueType,
                                                 WriteValue writeValue, const char* comment) {
    return addEntry([&](char* p) {
        p = json::addString(p, "type", "usage", growStatusDetail, status_);
        p = json::addString(p, "usage", usage, growStatusDetail, status_);
        p = writeValue(p);
        p = json::addString(p, "value_type", valueType, growStatusDetail, status_);
        // A null comment leaves the member out altogether.
        return comment ? json::addString(p, "comment", comment, growStatusDetail, status_) : p;
    });
}

// Differs from addUsage in that value_type is a nested object, which carries the attribute's
// identifier and display name beside the underlying int32_t type.
template <typename WriteValue>
ElaborationBuilder& ElaborationBuilder::addEnumUsage(const char* usage, std::int32_t attributeId,
                                                     WriteValue writeValue) {
    return addEntry([&](char* p) {
        p = json::addString(p, "type", "usage", growStatusDetail, status_);
        p = json::addString(p, "usage", usage, growStatusDetail, status_);
        p = writeValue(p);
        char* type = json::openObject(p, "value_type", growStatusDetail, status_);
        type = json::addString(type, "type", "enum", growStatusDetail, status_);
        type = json::addInt32(type, "id", attributeId, growStatusDetail, status_);
        type = json::addString(type, "comment", qxVelmarQXFgenPlugin::attributeDisplayName(attributeId),
                               growStatusDetail, status_);
        type = json::addString(type, "value_type", "int32_t", growStatusDetail, status_);
        // Closes only the value_type object; addEntry closes the entry around it.
        return json::closeObject(type);
    });
}

ElaborationBuilder& ElaborationBuilder::addComment(const char* text) {
    return addEntry([&](char* p) {
        p = json::addString(p, "type", "comment", growStatusDetail, status_);
        return json::addString(p, "comment", text, growStatusDetail, status_);
    });
}

// The text goes under "usage", not under "comment" as in addComment.
ElaborationBuilder& ElaborationBuilder::addHeader(const char* text) {
    return addEntry([&](char* p) {
        p = json::addString(p, "type", "header", growStatusDetail, status_);
        return json::addString(p, "usage", text, growStatusDetail, status_);
    });
}

ElaborationBuilder& ElaborationBuilder::addEmpty() {
    return addEntry([&](char* p) { return json::addString(p, "type", "empty", growStatusDetail, status_); });
}

// Bypasses addEntry because the element has no members. The null key is what array elements are
// written with throughout these methods.
ElaborationBuilder& ElaborationBuilder::addText(const char* text) {
    position_ = json::addString(position_, nullptr, text, growStatusDetail, status_);
    return *this;
}

ElaborationBuilder& ElaborationBuilder::addElaboration(const char* usage) {
    return addEntry([&](char* p) {
        p = json::addString(p, "type", "elaboration", growStatusDetail, status_);
        return json::addString(p, "usage", usage, growStatusDetail, status_);
    });
}

ElaborationBuilder& ElaborationBuilder::addUsageString(const char* usage, const char* value) {
    return addUsage(usage, "string",
                    [&](char* p) { return json::addString(p, "value", value, growStatusDetail, status_); });
}

// The value is stored as text although its value_type is "float", since JSON numbers have no form
// for NaN or the infinities.
ElaborationBuilder& ElaborationBuilder::addUsageDouble(const char* usage, double value) {
    char text[100];
    const char* shown = doubleText(text, sizeof text, value);
    return addUsage(usage, "float",
                    [&](char* p) { return json::addString(p, "value", shown, growStatusDetail, status_); });
}

// The entry gets the value_type "string", not "float", because it goes through addUsageString. For
// 1000000.1 this writes "1000000.1", where addUsageDouble would write "1.000000e6".
ElaborationBuilder& ElaborationBuilder::addUsageExactDouble(const char* usage, double value) {
    char text[32];
    return addUsageString(usage, exactDoubleText(text, sizeof text, value));
}

ElaborationBuilder& ElaborationBuilder::addUsageInt32(const char* usage, std::int32_t value) {
    // For the listed keys the value is itself an attribute identifier, so its display name goes in
    // as the comment; other keys get none.
    const char* comment = isAttributeKey(usage) ? qxVelmarQXFgenPlugin::attributeDisplayName(value) : nullptr;
    return addUsage(
        usage, "int32_t",
        [&](char* p) { return json::addInt32(p, "value", value, growStatusDetail, status_); }, comment);
}

// An empty vector still writes the member, as an empty array.
ElaborationBuilder& ElaborationBuilder::addUsageInt32Array(const char* usage,
                                                           const std::vector<std::int32_t>& values) {
    return addUsage(usage, "int32_t", [&](char* p) {
        char* element = json::openArray(p, "value", growStatusDetail, status_);
        for (std::int32_t v : values)
            element = json::addInt32(element, nullptr, v, growStatusDetail, status_);
        return json::closeArray(element);
    });
}

ElaborationBuilder& ElaborationBuilder::addUsageUInt32(const char* usage, std::uint32_t value) {
    return addUsage(usage, "uint32_t",
                    [&](char* p) { return json::addUInt32(p, "value", value, growStatusDetail, status_); });
}

ElaborationBuilder& ElaborationBuilder::addUsageUInt32Hex(const char* usage, std::uint32_t value) {
    char text[16];
    // Zero-padded to eight digits, so 255 becomes "0x000000FF"; with the terminator that takes 11
    // of the 16 bytes.
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(value));
    return addUsage(usage, "uint32_t",
                    [&](char* p) { return json::addString(p, "value", text, growStatusDetail, status_); });
}

ElaborationBuilder& ElaborationBuilder::addUsageInt64(const char* usage, std::int64_t value) {
    char text[24];
    // Written as text, unlike the 32-bit values, because many JSON readers hold numbers as doubles
    // and lose digits above 2^53. The longest value, -9223372036854775808, needs 20 characters and
    // the terminator.
    std::snprintf(text, sizeof text, "%" PRIi64, value);
    return addUsage(usage, "int64_t",
                    [&](char* p) { return json::addString(p, "value", text, growStatusDetail, status_); });
}

ElaborationBuilder& ElaborationBuilder::addUsageUInt64(const char* usage, std::uint64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "%" PRIu64, value);
    return addUsage(usage, "uint64_t",
                    [&](char* p) { return json::addString(p, "value", text, growStatusDetail, status_); });
}

// The elements go through json::addUInt64, whereas the single-value addUsageUInt64 formats its own
// text.
ElaborationBuilder& ElaborationBuilder::addUsageUInt64Array(const char* usage,
                                                            const std::vector<std::uint64_t>& values) {
    return addUsage(usage, "uint64_t", [&](char* p) {
        char* element = json::openArray(p, "value", growStatusDetail, status_);
        for (std::uint64_t v : values)
            element = json::addUInt64(element, nullptr, v, growStatusDetail, status_);
        return json::closeArray(element);
    });
}

ElaborationBuilder& ElaborationBuilder::addUsageEnum(const char* usage, std::int32_t value,
                                                     std::int32_t attributeId) {
    return addEnumUsage(usage, attributeId, [&](char* p) {
        return json::addInt32(p, "value", value, growStatusDetail, status_);
    });
}

// One value_type object describes all the elements, so they must belong to the same attribute.
ElaborationBuilder& ElaborationBuilder::addUsageEnumArray(const char* usage,
                                                          const std::vector<std::int32_t>& values,
                                                          std::int32_t attributeId) {
    return addEnumUsage(usage, attributeId, [&](char* p) {
        char* element = json::openArray(p, "value", growStatusDetail, status_);
        for (std::int32_t v : values)
            element = json::addInt32(element, nullptr, v, growStatusDetail, status_);
        return json::closeArray(element);
    });
}

ElaborationBuilder& ElaborationBuilder::addUsageBool(const char* usage, bool value) {
    return addUsage(usage, "bool",
                    [&](char* p) { return json::addBool(p, "value", value, growStatusDetail, status_); });
}

ElaborationBuilder& ElaborationBuilder::addUsageStringArray(const char* usage,
                                                            const std::vector<std::string>& values) {
    return addUsage(usage, "string", [&](char* p) {
        char* element = json::openArray(p, "value", growStatusDetail, status_);
        for (const std::string& v : values)
            element = json::addStdString(element, nullptr, v, growStatusDetail, status_);
        return json::closeArray(element);
    });
}

ElaborationBuilder& ElaborationBuilder::addUsageDoubleArray(const char* usage,
                                                            const std::vector<double>& values) {
    return addUsage(usage, "float", [&](char* p) {
        char* element = json::openArray(p, "value", growStatusDetail, status_);
        for (double v : values) {
            // Each element is formatted and written before the buffer is used again, and NaN or an
            // infinity becomes a string like its neighbours.
            char text[100];
            element = json::addString(element, nullptr, doubleText(text, sizeof text, v), growStatusDetail,
                                      status_);
        }
        return json::closeArray(element);
    });
}

// Scales the magnitude by thousands while counting the exponent, then prints sign, mantissa and
// exponent. With precision 6, 2500000 is divided twice to 2.5 and gives "2.500000e6"; 0.25 is
// multiplied once to 250 and gives "250.0e-3". The value must be finite, and the buffer must hold
// the whole text or snprintf cuts it short.
const char* formatEngineering(char* buffer, std::size_t size, int precision, double value) {
    const char* sign = value < 0 ? "-" : "";
    double m = std::fabs(value);
    int exponent = 0;
    if (value != 0) {
        while (m <= 1 && m != 0) {
            // Exactly 1 meets the loop condition but is already in range; without this exit it
            // would come out as 1000 with exponent -3.
            if (m == 1)
                break;
            m *= 1000;
            exponent -= 3;
        }
        // The bound is inclusive, so 1000 becomes 1 with exponent 3 and prints as "1.0e3".
        while (m >= 1000 && m != 0) {
            m /= 1000;
            exponent += 3;
        }
    }
    // A whole mantissa gets a single decimal whatever precision was asked for; zero therefore
    // prints as "0.0".
    if (m == std::trunc(m))
        precision = 1;
    // A zero exponent is left out, so 250 prints as "250.0" and not "250.0e0".
    if (exponent == 0) {
        std::snprintf(buffer, size, "%s%.*f", sign, precision, m);
    } else {
        std::snprintf(buffer, size, "%s%.*fe%d", sign, precision, m, exponent);
    }
    return buffer;
}

}  // namespace qxerr
