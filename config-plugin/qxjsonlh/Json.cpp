/*
 * Wraps cJSON in owned nodes and exceptions, and compares trees. Typed reads check the node's type
 * before touching its value, so a wrong type raises an error instead of giving a default. Typed
 * writes create a node and then replace the member of that name or add a new one, with ownership
 * passing to the tree only once cJSON has accepted the node. Comparison recurses through objects
 * and arrays, and can take a splice's members in place of those of one object in the first tree.
 */
#include "config-plugin/qxjsonlh/Json.h"

#include <cjson/cJSON.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <unordered_map>

#include "config-plugin/qxjsonlh/FormattedPrinter.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"

namespace qxjsonlh {
namespace {

// cJSON's creating functions return null when memory runs out; this turns that into an exception
// and otherwise takes ownership.
OwnedNode created(cJSON* node) {
    if (!node)
        throw std::bad_alloc();
    return OwnedNode(node);
}

bool isBool(const cJSON* node) {
    return cJSON_IsBool(node);
}

[[noreturn]] void throwTypeMismatch() {
    QXERR_THROW_ENTRY(qxerr::catalogue::qxapalerr_typeMismatch_json);
}

}  // namespace

// Parsing stops at the first zero byte of the text. Any failure of cJSON_Parse, including lack of
// memory, raises the same catalogue entry.
OwnedNode parse(const std::string& text) {
    OwnedNode node(cJSON_Parse(text.c_str()));
    if (!node)
        QXERR_THROW_ENTRY(qxerr::catalogue::qxapalerr_invalidParameter_json);
    return node;
}

// Any tree the printer refuses, a null one included, ends in bad_alloc.
std::string print(const cJSON* node) {
    std::string text;
    if (!FormattedPrinter::print(node, text))
        throw std::bad_alloc();
    return text;
}

// A null node fails this check too, so callers need no separate null test.
void requireObject(const cJSON* node) {
    if (!cJSON_IsObject(node))
        QXERR_THROW_ENTRY(qxerr::catalogue::qxapalerr_typeMismatch_jsonNotAnObject);
}

void requireArray(const cJSON* node) {
    if (!cJSON_IsArray(node))
        QXERR_THROW_ENTRY(qxerr::catalogue::qxapalerr_typeMismatch_jsonNotAnArray);
}

// Accepts any number; range and fraction play no part here, as the conversion happens in
// `getValue`.
template <>
bool isType<int>(const cJSON* node) {
    return cJSON_IsNumber(node);
}
template <>
bool isType<unsigned int>(const cJSON* node) {
    return cJSON_IsNumber(node);
}
template <>
bool isType<double>(const cJSON* node) {
    return cJSON_IsNumber(node);
}
// A string node without text does not count as a string, so code past this check can use
// `valuestring` directly.
template <>
bool isType<std::string>(const cJSON* node) {
    return cJSON_IsString(node) && node->valuestring;
}
template <>
bool isType<const char*>(const cJSON* node) {
    return isType<std::string>(node);
}
template <>
bool isType<bool>(const cJSON* node) {
    return isBool(node);
}

template <typename T>
void requireType(const cJSON* node) {
    if (!isType<T>(node))
        throwTypeMismatch();
}
// The template's body is visible only in this file, so other files can use just the types
// instantiated here.
template void requireType<int>(const cJSON*);
template void requireType<unsigned int>(const cJSON*);
template void requireType<double>(const cJSON*);
template void requireType<std::string>(const cJSON*);
template void requireType<const char*>(const cJSON*);
template void requireType<bool>(const cJSON*);

// cJSON ignores letter case here: "name" also finds "Name", and the first match wins. A missing
// member gives null, while a member holding JSON null gives a node.
cJSON* findObjectItem(const cJSON* object, const char* name) {
    requireObject(object);
    return cJSON_GetObjectItem(object, name);
}

cJSON* getObjectItem(const cJSON* object, const char* name) {
    cJSON* item = findObjectItem(object, name);
    if (!item)
        QXERR_THROW_ENTRY(qxerr::catalogue::qxapalerr_resourceNotFound_json);
    return item;
}

double numberOf(const cJSON* node) {
    requireType<double>(node);
    return node->valuedouble;
}

template <>
std::string getValue<std::string>(const cJSON* node) {
    requireType<std::string>(node);
    return node->valuestring;
}
// The pointer refers to the node's own text and is valid only while the node keeps it.
template <>
const char* getValue<const char*>(const cJSON* node) {
    requireType<const char*>(node);
    return node->valuestring;
}
template <>
bool getValue<bool>(const cJSON* node) {
    requireType<bool>(node);
    // The type check above matters because cJSON_IsTrue is also false for nodes that are no
    // booleans.
    return cJSON_IsTrue(node);
}
template <>
int getValue<int>(const cJSON* node) {
    return convertNumber<int>(numberOf(node));
}
template <>
unsigned int getValue<unsigned int>(const cJSON* node) {
    return convertNumber<unsigned int>(numberOf(node));
}

OwnedNode createObject() {
    return created(cJSON_CreateObject());
}
OwnedNode createNumber(int value) {
    return created(cJSON_CreateNumber(value));
}
OwnedNode createNumber(unsigned int value) {
    return created(cJSON_CreateNumber(value));
}
OwnedNode createBool(bool value) {
    return created(cJSON_CreateBool(value));
}
// Passes a C string on, so the value is cut at its first zero byte.
OwnedNode createString(const std::string& value) {
    return createString(value.c_str());
}
OwnedNode createString(const char* value) {
    return created(cJSON_CreateString(value));
}

// Copies the whole subtree. A null node also ends in bad_alloc, since cJSON_Duplicate returns null
// for it.
OwnedNode duplicate(const cJSON* node) {
    return created(cJSON_Duplicate(node, true));
}

// Does not look for an existing member of the name, so a second one would be appended;
// `setItemInObject` makes that check first.
void addItemToObject(cJSON* object, const char* name, OwnedNode node) {
    requireObject(object);
    if (!cJSON_AddItemToObject(object, name, node.get()))
        throw std::bad_alloc();
    // The object owns the node from here on. On the throw above, `node` still owns it and frees
    // it.
    node.release();
}

void replaceItemInObject(cJSON* object, const char* name, OwnedNode node) {
    // Called for its exception: a missing name raises the not-found entry here, before cJSON is
    // asked to replace anything.
    getObjectItem(object, name);
    // The new node takes the old one's place in the order. The old node is freed, so pointers to
    // it or into it become invalid.
    if (!cJSON_ReplaceItemInObject(object, name, node.get()))
        throw std::bad_alloc();
    node.release();
}

// The lookup ignores letter case, so setting "name" on an object that holds "Name" replaces that
// member.
void setItemInObject(cJSON* object, const char* name, OwnedNode node) {
    if (findObjectItem(object, name))
        replaceItemInObject(object, name, std::move(node));
    else
        addItemToObject(object, name, std::move(node));
}

// The bool test must come first: bool is an arithmetic type too and would otherwise be stored as a
// number.
template <typename T>
void setObjectItem(cJSON* object, const char* name, T value) {
    if constexpr (std::is_same_v<T, bool>)
        setItemInObject(object, name, createBool(value));
    else if constexpr (std::is_arithmetic_v<T>)
        setItemInObject(object, name, createNumber(value));
    else
        setItemInObject(object, name, createString(value));
}
template void setObjectItem<int>(cJSON*, const char*, int);
template void setObjectItem<unsigned int>(cJSON*, const char*, unsigned int);
template void setObjectItem<bool>(cJSON*, const char*, bool);
template void setObjectItem<std::string>(cJSON*, const char*, std::string);
template void setObjectItem<const char*>(cJSON*, const char*, const char*);

// Frees the member with its subtree; a name the object does not have is ignored.
void deleteItemFromObject(cJSON* object, const char* name) {
    cJSON_DeleteItemFromObject(object, name);
}

namespace {

// Declared ahead because the object and array comparisons below call it and it calls them.
bool spliceAwareEquals(const cJSON* a, const cJSON* b, const Splice* splice);

// Member names as cJSON_GetObjectItem compares them: ASCII letters in either case are the same.
std::string foldedName(const char* name) {
    std::string folded(name);
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return folded;
}

// The member cJSON_GetObjectItem finds by name, looked up in a table once the object is large, so that
// comparing two stores of many boards does not search the members once per member.
class MemberFinder {
public:
    explicit MemberFinder(const cJSON* object) : object_(object) {
        int count = 0;
        for (const cJSON* member = object->child; member; member = member->next)
            ++count;
        count_ = count;
        if (count_ <= kLinearSearchLimit)
            return;
        // Where names differ only in case, try_emplace keeps the first, which is the one
        // cJSON_GetObjectItem would return. Members without a name are left out.
        for (const cJSON* member = object->child; member; member = member->next)
            if (member->string)
                byName_.try_emplace(foldedName(member->string), member);
    }

    int count() const { return count_; }
    // `name` must not be null, as folding it builds a string from it.
    const cJSON* find(const char* name) const {
        if (count_ <= kLinearSearchLimit)
            return cJSON_GetObjectItem(object_, name);
        const auto found = byName_.find(foldedName(name));
        return found == byName_.end() ? nullptr : found->second;
    }

private:
    // An object of 32 members is still searched linearly; the table starts at 33.
    static constexpr int kLinearSearchLimit = 32;

    // Not owned; the object must stay alive and unchanged while the finder is used, since the
    // count and the table are taken once.
    const cJSON* object_;
    int count_ = 0;
    std::unordered_map<std::string, const cJSON*> byName_;
};

int memberCount(const cJSON* object) {
    int count = 0;
    for (const cJSON* member = object->child; member; member = member->next)
        ++count;
    return count;
}

// Calls `visit` with each member of an object, or of the splice in place of its own, while it returns true;
// whether every call did.
template <typename Visit>
bool allMembers(const cJSON* object, const Splice* splice, Visit visit) {
    if (splice && object == splice->object) {
        for (const Member& member : splice->members)
            if (!visit(member))
                return false;
        return true;
    }
    // Own members are wrapped as a name and a value, so visitors handle them like those of a
    // splice.
    for (const cJSON* member = object->child; member; member = member->next)
        if (!visit(Member{member->string, member}))
            return false;
    return true;
}

int memberCount(const cJSON* object, const Splice* splice) {
    return splice && object == splice->object ? static_cast<int>(splice->members.size())
                                              : memberCount(object);
}

// Whether `b` holds the same names, spelled alike, in the same order, with equal values: the same text,
// whatever names repeat in another letter case.
bool sameMembersInOrder(const cJSON* a, const cJSON* b, const Splice* splice) {
    // Moves along `b` in step with the visits to the members of `a`. It must be null at the end,
    // or `b` has members left over.
    const cJSON* y = b->child;
    return allMembers(a, splice,
                      [&](const Member& x) {
                          if (!y || !x.name || !y->string || std::strcmp(x.name, y->string) != 0 ||
                              !spliceAwareEquals(x.value, y, splice))
                              return false;
                          y = y->next;
                          return true;
                      }) &&
           !y;
}

// Compares in order first, which needs no table, and looks members up by name only if that fails.
// For {"a":1,"b":2} and {"b":2,"a":1} the first pass stops at once, then both lookups succeed and
// the objects are equal.
bool spliceAwareObjectsEqual(const cJSON* a, const cJSON* b, const Splice* splice) {
    const int count = memberCount(a, splice);
    // The lookup below visits only the members of `a`; without this test {"a":1} would equal
    // {"a":1,"b":2}.
    if (count != memberCount(b))
        return false;
    if (sameMembersInOrder(a, b, splice))
        return true;
    const MemberFinder byName(b);
    return count == byName.count() && allMembers(a, splice, [&](const Member& member) {
               const cJSON* other = member.name ? byName.find(member.name) : nullptr;
               return other && spliceAwareEquals(member.value, other, splice);
           });
}

// Elements are compared by position, so order matters.
bool spliceAwareArraysEqual(const cJSON* a, const cJSON* b, const Splice* splice) {
    const cJSON* x = a->child;
    const cJSON* y = b->child;
    for (; x && y; x = x->next, y = y->next)
        if (!spliceAwareEquals(x, y, splice))
            return false;
    // The loop ends with the shorter array; [1,2] against [1] leaves `x` set and gives false.
    return !x && !y;
}

bool spliceAwareEquals(const cJSON* a, const cJSON* b, const Splice* splice) {
    // Also makes two null pointers equal; a single null equals nothing.
    if (a == b)
        return true;
    if (!a || !b || a->type != b->type)
        return false;
    switch (a->type & 0xFF) {
        // The type has already been compared, so true against false never gets here.
        case cJSON_False:
        case cJSON_True:
        case cJSON_NULL:
            return true;
        case cJSON_Number:
            // An exact comparison, without the tolerance the printer uses; 0 and -0 are equal.
            return a->valuedouble == b->valuedouble;
        case cJSON_String:
            return a->valuestring && b->valuestring && std::strcmp(a->valuestring, b->valuestring) == 0;
        case cJSON_Array:
            return spliceAwareArraysEqual(a, b, splice);
        case cJSON_Object:
            return spliceAwareObjectsEqual(a, b, splice);
        // Raw nodes end here, so two separate ones are unequal even with the same text.
        default:
            return false;
    }
}

}  // namespace

bool equals(const cJSON* a, const cJSON* b) {
    return spliceAwareEquals(a, b, nullptr);
}

// The splice stands in for members of `a` only; the members of `b` are read from its own nodes.
bool equals(const cJSON* a, const cJSON* b, const Splice& spliceOfA) {
    return spliceAwareEquals(a, b, &spliceOfA);
}

// Goes straight to the children, so neither node may be null and their types are not checked;
// `objectsEqual` works the same way.
bool arraysEqual(const cJSON* a, const cJSON* b) {
    return spliceAwareArraysEqual(a, b, nullptr);
}

bool objectsEqual(const cJSON* a, const cJSON* b) {
    return spliceAwareObjectsEqual(a, b, nullptr);
}

}  // namespace qxjsonlh
