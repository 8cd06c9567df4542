/*
 * Turns an error code and its JSON detail into text, with the sections that the flags select. The
 * main function asks the session for a static description and a JSON result, formats the lists in
 * that result with the parts from the parameters, passes the text to the formatter for its depth
 * and appends it to output. Errors nested in the detail go back into the main function one level
 * deeper. One status runs through these steps, and an error in it keeps later items and nested
 * errors from being translated.
 */
#include "foundation/qxxlator/FormattedText.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/ErrorCodeMapping.h"
#include "foundation/qxerr/json/JsonReader.h"
#include "foundation/qxhtl/err/Allocator.h"
#include "foundation/qxxlator/DefaultTranslator.h"
#include "foundation/qxxlator/Failure.h"
#include "foundation/qxxlator/PlatformCodes.h"

namespace qxxlator {
namespace {

namespace json = qxerr::json;

constexpr char kFormatDebugKey[] = "formatDynamicReportItems";
constexpr char kNestedDebugKey[] = "translateErrStatusToFormattedText";

// The session is given reallocText as the allocator for these texts, so they are released through
// the same function, with size 0.
struct FreeText {
    void operator()(char* text) const { reallocText(text, 0, nullptr, nullptr); }
};
using TextOwner = std::unique_ptr<char, FreeText>;

std::int32_t kindNumber(json::ValueKind kind) {
    return static_cast<std::int32_t>(kind);
}

// Raises an invalid-parameter error with two texts as its explanation. They are added only if the
// code took effect, so the section does not end up beside a different error.
void raiseInvalid(qxerr::Status& status, const char* debugKey, const char* debugText, const char* contextKey,
                  const char* contextText) {
    if (raise(status, qxerr::catalogue::qxapalerr_invalidParameter.code,
              QXERR_ENTRY_SITE(qxerr::catalogue::qxapalerr_invalidParameter)))
        qxdynlib::DebugSection(status)
            .openObject(kXlatorDebug)
            .addString(debugKey, debugText)
            .addString(contextKey, contextText)
            .closeObject();
}

void appendUnescaped(qxhtl::BasicString& output, const char* raw, std::size_t rawLength,
                     qxerr::Status& status) {
    // Decoding does not lengthen a JSON string, as the two characters of \n become one, so the raw
    // length plus a zero is enough.
    auto* plain = static_cast<char*>(qxhtl::err::allocateBytes(rawLength + 1, status));
    if (!plain)
        return;
    const char* end = json::unescapeString(raw, rawLength, plain);
    // If unescapeString answers null, there is no end address, and the text up to the first zero
    // in plain is appended instead.
    output.append(plain, end ? end : plain + std::strlen(plain), status);
    // Nothing returns between the allocation and this line, so the buffer is also released when
    // the append sets an error.
    qxhtl::err::deallocateBytes(plain);
}

// True only for an object without members. Another kind, an empty array included, answers false
// and is left for the caller to judge.
bool isEmptyObject(const char* text) {
    json::ValueDescriptor value;
    json::parseValueShallow(text, &value);
    if (value.kind != json::ValueKind::kObject)
        return false;
    const char* nameStart = nullptr;
    std::size_t nameLength = 0;
    bool found = false;
    json::firstMemberName(text, &nameStart, &nameLength, &found);
    return !found;
}

// Writes a value that is a text, or an array of texts.
void appendValue(const ItemParts& parts, const char* items, const char* valueText, qxhtl::BasicString& text,
                 qxerr::Status& status) {
    json::ValueDescriptor value;
    if (!json::parseValue(valueText, &value)) {
        if (raise(status, qxerr::catalogue::qxapalerr_invalidParameter.code,
                  QXERR_ENTRY_SITE(qxerr::catalogue::qxapalerr_invalidParameter)))
            qxdynlib::DebugSection(status)
                .openObject(kXlatorDebug)
                .addString(kFormatDebugKey, "json1 dynamic object invalid. something's wrong with value item")
                .addString("json1DynamicObjectBegin", items)
                .addString("value", valueText)
                .closeObject();
        return;
    }
    // By the time this runs, text may already hold prefixes or earlier elements. That does no harm
    // to the output, because formatDynamicReportItems passes its text on only when status has no
    // error.
    auto rejectKind = [&status](json::ValueKind kind) {
        if (raise(status, qxerr::catalogue::qxapalerr_invalidParameter.code,
                  QXERR_ENTRY_SITE(qxerr::catalogue::qxapalerr_invalidParameter)))
            qxdynlib::DebugSection(status)
                .openObject(kXlatorDebug)
                .addString(kFormatDebugKey, "json1 dynamic object invalid. value can only be string")
                .addInt32("value type", kindNumber(kind))
                .closeObject();
    };
    text.append(parts.valuePrefix, status);
    if (value.kind == json::ValueKind::kString) {
        appendUnescaped(text, value.start, value.length, status);
    } else if (value.kind == json::ValueKind::kArray) {
        // Elements are joined, not terminated: with separator "; " and empty element parts,
        // ["a","b"] gives a; b. An empty array leaves just the value's prefix and suffix.
        bool first = true;
        for (const char* element = json::firstElement(valueText); element && !status.isError();
             first = false) {
            json::ValueDescriptor textValue;
            // Keeps the address behind the element, from which nextElement continues, so the
            // element is parsed once.
            const char* after = json::parseValue(element, &textValue);
            // Arrays inside the array, numbers and objects are refused here; nesting is not
            // flattened.
            if (textValue.kind != json::ValueKind::kString)
                return rejectKind(textValue.kind);
            if (!first)
                text.append(parts.separator, status);
            text.append(parts.elementPrefix, status);
            appendUnescaped(text, textValue.start, textValue.length, status);
            text.append(parts.elementSuffix, status);
            element = json::nextElement(after);
        }
    } else if (!isEmptyObject(valueText)) {  // an empty list, as encoders that cannot tell an empty table's
                                             // kind write it
        return rejectKind(value.kind);
    }
    text.append(parts.valueSuffix, status);
}

// Writes one item as prefix, key, value and suffix. Key and value are both optional: without a
// key, or with an empty one, the key's prefix and suffix are left out too, and without a value
// member the value's parts are.
void appendItem(const FormattingParameters& parameters, const char* items, const char* item,
                qxhtl::BasicString& text, qxerr::Status& status) {
    std::size_t typeLength = 0;
    const char* type = json::getString(json::findMember(item, "type"), "", &typeLength, nullptr);
    // A missing type is looked up as an empty text, which gets the default parts unless an entry
    // matches it.
    const ItemParts& parts = parameters.partsOf(type, typeLength);
    text.append(parts.itemPrefix, status);
    std::size_t keyLength = 0;
    const char* key = json::getString(json::findMember(item, "key"), "", &keyLength, nullptr);
    if (keyLength > 0) {
        text.append(parts.keyPrefix, status);
        appendUnescaped(text, key, keyLength, status);
        text.append(parts.keySuffix, status);
    }
    if (const char* value = json::findMember(item, "value"))
        appendValue(parts, items, value, text, status);
    text.append(parts.itemSuffix, status);
}

// The part of the detail text that one nested error's object spans, as a text of its own.
void copyObject(const char* object, qxhtl::BasicString& copy, qxerr::Status& status) {
    // containerEnd gives the address of the closing bracket, hence the + 1 to include it. Without
    // an end, the rest of the text is taken.
    const char* end = json::containerEnd(object);
    copy.assignRange(object, end ? end + 1 : object + std::strlen(object), status);
}

// Translates one nested error by calling the main function again. The object is copied first
// because that function takes a terminated text, while nested points into the middle of its
// parent's detail. The copy lives until the recursive call returns.
void translateNested(Session& session, const FormattingParameters& parameters,
                     json1::NestedFormatter& formatter, std::int32_t depth, const char* nested,
                     std::uint32_t language, std::uint32_t flags, qxhtl::BasicString& output,
                     qxerr::Status& status) {
    qxhtl::BasicString detail;
    copyObject(nested, detail, status);
    if (status.isError())
        return;
    // A nested object without a code is translated as code 0.
    const std::int32_t code = json::getInt32(json::findMember(detail.c_str(), "code"), 0, nullptr);
    // A nested error gets its static, dynamic and nested parts whatever the parent's flags say;
    // only the debug flag is inherited.
    const std::uint32_t nestedFlags = kFlagStatic | kFlagDynamic | kFlagNested | (flags & kFlagDebug);
    translateErrStatusToFormattedText(session, parameters, formatter, depth + 1, code, detail.c_str(),
                                      language, nestedFlags, output, status);
}

// Accepts one object or an array of objects under "nested_error"; a detail without that member
// adds nothing, and another kind raises an error.
void translateNestedErrors(Session& session, const FormattingParameters& parameters,
                           json1::NestedFormatter& formatter, std::int32_t depth, const char* detailJson,
                           std::uint32_t language, std::uint32_t flags, qxhtl::BasicString& output,
                           qxerr::Status& status) {
    const char* nested = json::findMember(detailJson, "nested_error");
    if (!nested)
        return;
    json::ValueDescriptor value;
    json::parseValueShallow(nested, &value);
    if (value.kind == json::ValueKind::kObject) {
        translateNested(session, parameters, formatter, depth, nested, language, flags, output, status);
    } else if (value.kind == json::ValueKind::kArray) {
        // The full parse in the loop step serves only to find where the element ends, so its value
        // is not kept.
        for (const char* element = json::firstElement(nested); element && !status.isError();
             element = json::nextElement(json::parseValue(element, nullptr))) {
            json::ValueDescriptor elementValue;
            json::parseValueShallow(element, &elementValue);
            // Elements before a wrong one have already been appended to output and stay there; the
            // ones after it are not translated.
            if (elementValue.kind != json::ValueKind::kObject) {
                if (raise(status, qxerr::catalogue::qxapalerr_invalidParameter.code,
                          QXERR_ENTRY_SITE(qxerr::catalogue::qxapalerr_invalidParameter)))
                    qxdynlib::DebugSection(status)
                        .openObject(kXlatorDebug)
                        .addString(kNestedDebugKey,
                                   "nested_error contains invalid json type on one of the element")
                        .addString("json", detailJson)
                        .addInt32("invalid json_type", kindNumber(elementValue.kind))
                        .closeObject();
                return;
            }
            translateNested(session, parameters, formatter, depth, element, language, flags, output, status);
        }
    } else {
        if (raise(status, qxerr::catalogue::qxapalerr_invalidParameter.code,
                  QXERR_ENTRY_SITE(qxerr::catalogue::qxapalerr_invalidParameter)))
            qxdynlib::DebugSection(status)
                .openObject(kXlatorDebug)
                .addString(kNestedDebugKey, "nested_error contains invalid json type")
                .addString("json", detailJson)
                .addInt32("jsonz_type", kindNumber(value.kind))
                .closeObject();
    }
}

// The codes whose explanation asks the user to report the detail that follows it: an internal fault's.
constexpr std::int32_t kCodesThatAskForTheDetail[] = {qxerr::catalogue::kErrorSoftwareFault.code,
                                                      qxerr::catalogue::qxapalerr_softwareFault.code};

bool asksForTheDetail(std::int32_t code) {
    // The list holds catalogue codes, so a mapped code has to be turned back before it can match.
    const std::int32_t unmapped = qxzyl::unmapErrorCode(code);
    return std::find(std::begin(kCodesThatAskForTheDetail), std::end(kCodesThatAskForTheDetail), unmapped) !=
           std::end(kCodesThatAskForTheDetail);
}

// Writes before and after even when the result lacks the member, so a section can consist of just
// these two texts.
void appendSection(const FormattingParameters& parameters, const char* before, const char* after,
                   const char* result, const char* member, qxhtl::BasicString& text, qxerr::Status& status) {
    text.append(before, status);
    if (const char* items = json::findMember(result, member))
        formatDynamicReportItems(parameters, items, text, status);
    text.append(after, status);
}

}  // namespace

// The first entry that matches wins, so the order of itemParts matters when a type occurs twice.
// The type is compared in its raw JSON form, with escapes taken into account.
const ItemParts& FormattingParameters::partsOf(const char* rawType, std::size_t rawLength) const {
    for (const TypedItemParts& typed : itemParts) {
        if (json::equalsUnescaped(typed.type, rawType, rawLength))
            return typed.parts;
    }
    return defaultParts;
}

void formatDynamicReportItems(const FormattingParameters& parameters, const char* items,
                              qxhtl::BasicString& output, qxerr::Status& status) {
    // An empty object counts as an empty list, the same reading that appendValue gives it, and is
    // accepted without output.
    if (status.isError() || isEmptyObject(items))
        return;
    // Items are collected here first, so that a wrong item late in the list leaves output as it
    // was.
    qxhtl::BasicString text("", status);
    json::ValueDescriptor array;
    json::parseValueShallow(items, &array);
    if (array.kind != json::ValueKind::kArray)
        return raiseInvalid(status, kFormatDebugKey,
                            "json1 dynamic object invalid. each array item must be an object",
                            "json1DynamicObjectBegin", items);
    // Stops at the first error. The shallow parse below tells the item's kind, and the full parse
    // in the loop step finds its end.
    for (const char* item = json::firstElement(items); item && !status.isError();
         item = json::nextElement(json::parseValue(item, nullptr))) {
        json::ValueDescriptor value;
        json::parseValueShallow(item, &value);
        if (value.kind != json::ValueKind::kObject)
            return raiseInvalid(status, kFormatDebugKey,
                                "json1 dynamic object invalid. each array item must be an object",
                                "json1DynamicObjectBegin", items);
        appendItem(parameters, items, item, text, status);
    }
    if (!status.isError())
        output.append(text.c_str(), text.c_str() + text.length(), status);
}

void translateErrStatusToFormattedText(Session& session, const FormattingParameters& parameters,
                                       json1::NestedFormatter& formatter, std::int32_t depth,
                                       std::int32_t code, const char* detailJson, std::uint32_t language,
                                       std::uint32_t flags, qxhtl::BasicString& output,
                                       qxerr::Status& status) {
    // With an error already in status nothing is looked up and output stays unchanged.
    if (status.isError())
        return;
    std::size_t nameLength = 0;
    // A detail that names no translator falls back to the default one, which then also rules out
    // the dynamic lookup below.
    const char* rawName =
        json::getString(json::findMember(detailJson, "translator"), kDefaultXlatorName, &nameLength, nullptr);
    qxhtl::BasicString name;
    // The raw name comes with a length, whereas getStaticDesc and strcmp need a terminated text,
    // so it is copied.
    name.assign(rawName, nameLength, status);
    TextOwner staticText;
    TextOwner dynamicResult;
    if (flags & kFlagStatic)
        staticText.reset(session.getStaticDesc(code, name.c_str(), language, reallocText, nullptr, status));
    // One result serves both the dynamic and the debug section, so either flag asks for it. The
    // default translator is skipped because it offers only static descriptions.
    if ((flags & (kFlagDynamic | kFlagDebug)) && std::strcmp(name.c_str(), kDefaultXlatorName) != 0)
        dynamicResult.reset(
            session.getDynamicDesc(detailJson, language, "json1", reallocText, nullptr, status));

    qxhtl::BasicString text("", status);
    // The text is tested as well as the flag, because no description may have come back;
    // afterStatic is then left out too.
    if ((flags & kFlagStatic) && staticText) {
        text.append(staticText.get(), status);
        text.append(parameters.afterStatic, status);
    }
    if ((flags & kFlagDynamic) && dynamicResult) {
        // The detail continues the list of the dynamic items.
        const bool withDetail = asksForTheDetail(code);
        // With detail to follow, the closing text is held back here and written by the next call,
        // which in turn has no opening text. Dynamic items a and b with detail c thus give
        // beforeDynamic, a, b, c, afterDynamic, as one list.
        appendSection(parameters, parameters.beforeDynamic, withDetail ? "" : parameters.afterDynamic,
                      dynamicResult.get(), "dynamic", text, status);
        if (withDetail)
            appendSection(parameters, "", parameters.afterDynamic, dynamicResult.get(), "detail", text,
                          status);
    }
    if ((flags & kFlagDebug) && dynamicResult)
        appendSection(parameters, parameters.beforeDebug, parameters.afterDebug, dynamicResult.get(), "debug",
                      text, status);
    // Formats this level's text alone. Nested errors are appended to output later, after
    // formatting at their own depth, so no text passes through the formatter twice.
    formatter.format(depth, text, status);
    output.append(text.c_str(), text.c_str() + text.length(), status);

    // Must follow the append above, so that a parent stands before its nested errors. If A holds B
    // and D, and B holds C, the output order is A, B, C, D with depths 0, 1, 2, 1 when A starts at
    // 0.
    if ((flags & kFlagNested) && detailJson)
        translateNestedErrors(session, parameters, formatter, depth, detailJson, language, flags, output,
                              status);
}

}  // namespace qxxlator
