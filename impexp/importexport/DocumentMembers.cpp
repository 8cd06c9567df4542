/*
 * Reads members of a parsed JSON value and turns a missing or mistyped one into a corrupted-format
 * error that names the key. findMember is the lenient base on which requiredMember and the typed
 * readers build. References and array views can point into the document, which must outlive them;
 * strings are copied.
 */
#include "impexp/importexport/DocumentMembers.h"

#include "foundation/qxerr/Exception.h"
#include "impexp/importexport/DocumentErrors.h"
#include "impexp/importexport/ImportExportErrors.h"

namespace impexp::detail {

namespace documentmembers_detail {
[[noreturn]] void throwMalformedMember(const char* key) {
    static constexpr qxerr::ErrorSite kSite =
        siteAt("impexp/importexport/DocumentMembers", 20, qxerr::catalogue::kErrorCorruptedFormat);
    qxerr::throwError(kErrorCorruptedFormat, kSite,
                      [&](qxerr::ElaborationBuilder& elaboration) { elaboration.addComment(key); });
}
}  // namespace documentmembers_detail

using documentmembers_detail::throwMalformedMember;

// Null stands both for a missing key and for a value that is no object, on which FindMember must
// not be called.
const rapidjson::Value* findMember(const rapidjson::Value& object, const char* key) {
    if (!object.IsObject())
        return nullptr;
    const auto member = object.FindMember(key);
    return member == object.MemberEnd() ? nullptr : &member->value;
}

const rapidjson::Value& requiredMember(const rapidjson::Value& object, const char* key) {
    const rapidjson::Value* member = findMember(object, key);
    if (member == nullptr)
        throwMalformedMember(key);
    return *member;
}

rapidjson::Value::ConstArray arrayMember(const rapidjson::Value& object, const char* key) {
    // Never destroyed: an import still running while the process exits reads it.
    static const rapidjson::Value& kNoElements = *new rapidjson::Value(rapidjson::kArrayType);
    const rapidjson::Value* member = findMember(object, key);
    // A missing array reads as empty, while a member of another type is refused.
    if (member == nullptr)
        return kNoElements.GetArray();
    if (!member->IsArray())
        throwMalformedMember(key);
    return member->GetArray();
}

std::string stringMember(const rapidjson::Value& object, const char* key) {
    const rapidjson::Value& member = requiredMember(object, key);
    if (!member.IsString())
        throwMalformedMember(key);
    return textOf(member);
}

std::string textOf(const rapidjson::Value& string) {
    // The stored length is passed on so that a text with an embedded NUL is not cut short.
    return std::string(string.GetString(), string.GetStringLength());
}

std::optional<std::int32_t> int32Member(const rapidjson::Value& object, const char* key) {
    const rapidjson::Value& member = requiredMember(object, key);
    if (!member.IsNumber())
        throwMalformedMember(key);
    // A number that is not a 32-bit integer, such as 3000000000 or 2.5, does not count as
    // malformed; the empty result leaves the refusal to the caller.
    if (!member.IsInt())
        return std::nullopt;
    return member.GetInt();
}

}  // namespace impexp::detail
