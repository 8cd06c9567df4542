#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include <boost/numeric/conversion/cast.hpp>

#include "config-plugin/qxjsonlh/OwnedNode.h"
#include "config-plugin/qxjsonlh/Splice.h"
#include "foundation/qxerr/ErrorCatalogue.h"

struct cJSON;

// The one way the configuration store touches cJSON trees. Every failure is a qxerr::Exception (codes
// below, no usage entries) or std::bad_alloc, so callers never test a null pointer or a type code. Member
// lookup by name is cJSON's: ASCII letters compared without case, the first match in document order.
// Numbers are doubles; reading one as an integer converts it with Boost's range check (negative_overflow,
// positive_overflow) and truncates toward zero. No function keeps state; any thread may call on trees it
// alone uses.
namespace qxjsonlh {

inline constexpr std::int32_t kErrorTypeMismatch = qxerr::catalogue::qxapalerr_typeMismatch.code;
inline constexpr std::int32_t kErrorInvalidJSON = qxerr::catalogue::qxapalerr_invalidParameter.code;
inline constexpr std::int32_t kErrorItemNotFound = qxerr::catalogue::qxapalerr_resourceNotFound.code;

// -52005 "jsonErrorsInvalidJSON" when cJSON cannot parse the text (an empty text included).
OwnedNode parse(const std::string& text);
// cJSON's formatted print (tab indentation, one member per line), byte for byte (FormattedPrinter).
std::string print(const cJSON* node);

void requireObject(const cJSON* node);
void requireArray(const cJSON* node);

// isType / requireType for int, unsigned int, double (a number), std::string, const char* (a string) and
// bool (false or true); requireType raises -52004 "jsonErrorsTypeMismatch".
template <typename T>
bool isType(const cJSON* node);
template <typename T>
void requireType(const cJSON* node);

// The member of that name; -52006 "jsonErrorsObjectItemNotFound" when there is none.
cJSON* getObjectItem(const cJSON* object, const char* name);
// The member, or null when there is none (the object must be one).
cJSON* findObjectItem(const cJSON* object, const char* name);

// std::string (a copy), const char* (the node's own text), bool, int and unsigned int.
template <typename T>
T getValue(const cJSON* node);
double numberOf(const cJSON* node);

// A number read as int or unsigned int: at or beyond the type's range by a whole unit overflows, the rest
// truncates toward zero (3.9 gives 3, -0.5 gives 0).
template <typename T>
T convertNumber(double value) {
    static_assert(std::is_integral_v<T>);
    return boost::numeric_cast<T>(value);
}

template <typename T>
T getMemberValue(const cJSON* object, const char* name) {
    return getValue<T>(getObjectItem(object, name));
}

OwnedNode createObject();
OwnedNode createNumber(int value);
OwnedNode createNumber(unsigned int value);
OwnedNode createBool(bool value);
OwnedNode createString(const std::string& value);
OwnedNode createString(const char* value);
OwnedNode duplicate(const cJSON* node);

// Appends under a copy of the name without looking for an existing member; the object takes the node.
void addItemToObject(cJSON* object, const char* name, OwnedNode node);
// Replaces the first member of that name (-52006 when there is none).
void replaceItemInObject(cJSON* object, const char* name, OwnedNode node);
// Replaces the member, or adds it when there is none.
void setItemInObject(cJSON* object, const char* name, OwnedNode node);
template <typename T>
void setObjectItem(cJSON* object, const char* name, T value);
// Deletes the first member of that name; nothing when there is none.
void deleteItemFromObject(cJSON* object, const char* name);

// Deep equality: the same cJSON type words (flags included), then by kind; member order of objects does
// not matter, element order of arrays does.
bool equals(const cJSON* a, const cJSON* b);
// equals, with `a` read through the splice.
bool equals(const cJSON* a, const cJSON* b, const Splice& spliceOfA);
bool arraysEqual(const cJSON* a, const cJSON* b);
bool objectsEqual(const cJSON* a, const cJSON* b);

}  // namespace qxjsonlh
