/*
 * Parses "tag:value;tag:value" text into a tag table and converts the stored text when a getter
 * asks for it. Tags are defined first, then a parse fills in values, then the getters read them
 * through lookup. A second group of methods needs no table: it cuts the DriverSetup value and its
 * language item out of a whole option string of the form "name=value,name=value". Most work is
 * skipped when the incoming status already holds an error.
 */
#include "qxslid/DriverSetupParser.h"

#include <algorithm>
#include <cstring>

#include "foundation/caseFolding/CaseFolding.h"
#include "qxslid/ParserStringUtils.h"
#include "qxslid/SetupErrors.h"

namespace qxslid {
namespace {

// Lets a null pointer pass as empty text, since building a string_view from null is undefined.
std::string_view textOf(const char* text) {
    return text ? std::string_view(text) : std::string_view();
}

// Copies at most capacity - 1 characters and a terminator.
void copyCut(std::string_view text, char* buffer, std::size_t capacity) {
    const std::size_t count = std::min(text.size(), capacity - 1);
    std::memcpy(buffer, text.data(), count);
    buffer[count] = '\0';
}

// Where the "Language" item of a DriverSetup value starts and its value, when the word is a tag there:
// at the start, or after a ';' with only blanks and ';' between.
struct LanguageItem {
    bool counts = false;
    bool wholeValue = false;  // the item is all the DriverSetup value holds
    std::string_view language;
};

// For "a:1; Language:fr" the word is at 5, the semicolon before it at 3, and only a blank lies
// between, so the item counts. The colon at 13 is followed by the language "fr". wholeValue is
// false because other text starts at 0.
LanguageItem findLanguageItem(std::string_view driverSetup) {
    LanguageItem item;
    const std::size_t word = findIgnoringCase(driverSetup, "language");
    if (word == std::string_view::npos)
        return item;
    if (word != 0) {
        const std::size_t semicolon = driverSetup.rfind(';', word);
        if (semicolon == std::string_view::npos)
            return item;
        // Rejects a longer tag that merely ends in the word: in "a:1;MyLanguage:fr" the letters
        // "My" stand between the semicolon and the word.
        const std::string_view between = driverSetup.substr(semicolon, word - semicolon);
        if (between.find_first_not_of(" \t\r\n;") != std::string_view::npos)
            return item;
    }
    // 8 is the length of "language". The next character that is not a blank must be the colon, so
    // "Languages:fr" does not count.
    std::size_t colon = driverSetup.find_first_not_of(kBlanks, word + 8);
    if (colon == std::string_view::npos || driverSetup[colon] != ':')
        return item;
    const std::size_t end = driverSetup.find(';', colon);
    item.counts = true;
    item.wholeValue = driverSetup.find_first_not_of(" \t\r\n;") == word && end == std::string_view::npos;
    item.language =
        trimmed(driverSetup.substr(colon + 1, end == std::string_view::npos ? end : end - colon - 1));
    return item;
}

// The option string without [from, the first `separator` after it] (or to the end).
std::string withoutPart(std::string_view text, std::size_t from, char separator) {
    // The separator found is dropped with the part, while the one in front of it stays. Removing
    // from 11 up to ',' turns "Simulate=1,DriverSetup=Language:fr,Cache=0" into
    // "Simulate=1,Cache=0".
    const std::size_t end = text.find(separator, from);
    std::string remaining(text.substr(0, from));
    if (end != std::string_view::npos)
        remaining.append(text.substr(end + 1));
    return remaining;
}

}  // namespace

// The pointer leads into the vector, so it is valid only until the next tag is added.
DriverSetupParser::Tag* DriverSetupParser::findTag(std::string_view tag) {
    auto entry = std::find_if(tags_.begin(), tags_.end(), [&](const Tag& defined) {
        return qxsstutf8::compareIgnoringCase(defined.tag, tag) == 0;
    });
    return entry == tags_.end() ? nullptr : &*entry;
}

void DriverSetupParser::defineTag(const char* tag, qxerr::Status& status) {
    if (status.isError())
        return;
    const std::string_view name = trimmed(textOf(tag));
    // Two tags that differ only in case are the same tag, so defining "token0" after "Token0" is a
    // fault, as is a null or blank name.
    if (name.empty() || findTag(name)) {
        raiseSoftwareFault(status);
        return;
    }
    reportingMemoryFull(status, [&] { tags_.push_back({std::string(name), {}}); });
}

void DriverSetupParser::parseDefinedTags(const char* text, qxerr::Status& status) {
    parse(text, true, status);
}

void DriverSetupParser::parse(const char* text, bool onlyDefinedTags, qxerr::Status& status) {
    if (status.isError())
        return;
    const std::string_view setup = trimmed(textOf(text));
    // Empty text is a successful parse: the getters afterwards report defined tags as not found
    // instead of raising a fault.
    if (setup.empty()) {
        parsed_ = true;
        return;
    }
    if (onlyDefinedTags && tags_.empty())
        raiseSoftwareFault(status);
    else if (setup.find('=') != std::string_view::npos)
        raiseBadOptionValue(status, "kSidlSetupContainsEqual");
    else if (setup.find(':') == std::string_view::npos)
        raiseBadOptionValue(status, "kSidlSetupNotParsed");
    else
        reportingMemoryFull(status, [&] {
            // Values stored before a bad item stay in the table, but parsed_ is set only after the
            // last item. A failed first parse therefore leaves the getters raising a fault rather
            // than returning half the settings.
            if (parseItems(setup, onlyDefinedTags, status))
                parsed_ = true;
        });
}

bool DriverSetupParser::parseItems(std::string_view text, bool onlyDefinedTags, qxerr::Status& status) {
    std::size_t cursor = 0;
    std::string tag;
    std::string value;
    while (cursor < text.size()) {
        // The value is read only if the tag was read, and a failure of either ends the parse with
        // the same error.
        if (!readToken(text, cursor, text.size(), ':', tag, status) ||
            !readToken(text, cursor, text.size(), ';', value, status)) {
            raiseBadOptionValue(status);
            return false;
        }
        if (Tag* defined = findTag(tag)) {
            // A repeat is recognised by the value already stored. A tag whose earlier value was
            // empty may thus be given again, while a second parse that sets the same tag is
            // refused, because parsing does not clear old values.
            if (!defined->value.empty()) {
                raiseBadOptionValue(status).addUsageString("kSidlRepeatedTag", tag);
                return false;
            }
            defined->value = value;
        } else if (onlyDefinedTags) {
            raiseBadOptionValue(status).addUsageString("kSidlInvalidTag", tag);
            return false;
        } else {
            // In the lenient mode an unknown tag becomes a defined one, so a later repeat of it is
            // caught by the check above.
            tags_.push_back({tag, value});
        }
    }
    return true;
}

// Callers must tell two results apart: null means an error is in the status, while a pointer to an
// empty string means the tag is defined but was given no value, which is no error.
const std::string* DriverSetupParser::lookup(const char* tag, qxerr::Status& status) {
    if (status.isError())
        return nullptr;
    const Tag* defined = parsed_ ? findTag(trimmed(textOf(tag))) : nullptr;
    if (!defined) {
        raiseSoftwareFault(status);
        return nullptr;
    }
    return &defined->value;
}

std::int32_t DriverSetupParser::getString(const char* tag, char* buffer, std::int32_t bufferSize, bool* found,
                                          qxerr::Status& status) {
    *found = false;
    const std::string* value = lookup(tag, status);
    if (!value || value->empty())
        return 0;
    *found = true;
    const auto length = static_cast<std::int32_t>(value->size());
    // Equal sizes do not fit, since the terminator needs a byte. For "abc", a buffer of 4 is
    // filled and 3 is returned; a buffer of 3 is left untouched and 4, the size needed, is
    // returned with found set.
    if (length >= bufferSize)
        return length + 1;
    copyCut(*value, buffer, value->size() + 1);
    return length;
}

template <class T, class Convert>
void DriverSetupParser::getNumber(const char* tag, T* value, bool* found, qxerr::Status& status,
                                  Convert convert, const char* usage) {
    *value = T{};
    *found = false;
    const std::string* text = lookup(tag, status);
    if (!text || text->empty())
        return;
    *found = true;
    // The conversion reports into a status of its own, so the caller sees a bad option value with
    // the offending text instead of the converter's code. found stays true in that case and the
    // value goes back to zero.
    qxerr::Status conversion;
    convert(*text, *value, conversion);
    if (conversion.isError()) {
        *value = T{};
        raiseBadOptionValue(status).addUsageString(usage, *text);
    }
}

void DriverSetupParser::getInt64(const char* tag, std::int64_t* value, bool* found, qxerr::Status& status) {
    getNumber(tag, value, found, status, toInt64, "kSidlNotInteger");
}

void DriverSetupParser::getUInt64(const char* tag, std::uint64_t* value, bool* found, qxerr::Status& status) {
    getNumber(tag, value, found, status, toUInt64, "kSidlNotInteger");
}

void DriverSetupParser::getInt32(const char* tag, std::int32_t* value, bool* found, qxerr::Status& status) {
    getNumber(tag, value, found, status, toInt32, "kSidlNotInteger");
}

void DriverSetupParser::getUInt32(const char* tag, std::uint32_t* value, bool* found, qxerr::Status& status) {
    getNumber(tag, value, found, status, toUInt32, "kSidlNotInteger");
}

void DriverSetupParser::getBoolean(const char* tag, bool* value, bool* found, qxerr::Status& status) {
    getNumber(tag, value, found, status, toBoolean, "kSidlNotBoolean");
}

// The result is the position of the matching name in names, so the order of that list is part of
// the meaning. The preset remains both when the tag has no value and when its text matches no
// name; only the latter is an error.
void DriverSetupParser::getEnumerated(const char* tag, std::int32_t* value, bool* found,
                                      qxerr::Status& status, std::int32_t preset,
                                      const std::vector<std::string_view>& names, const char* usage) {
    *value = preset;
    *found = false;
    const std::string* text = lookup(tag, status);
    if (!text || text->empty())
        return;
    *found = true;
    for (std::size_t index = 0; index < names.size(); ++index) {
        if (equalIgnoringCase(*text, names[index])) {
            *value = static_cast<std::int32_t>(index);
            return;
        }
    }
    raiseBadOptionValue(status).addUsageString(usage, *text);
}

void DriverSetupParser::getAutoCloseBehavior(const char* tag, std::int32_t* value, bool* found,
                                             qxerr::Status& status) {
    // "Never" gives 0, "SameProcess" 1 and "AnyProcess" 2; a name inserted before another would
    // shift these numbers.
    getEnumerated(tag, value, found, status, kAutoCloseSameProcess, {"Never", "SameProcess", "AnyProcess"},
                  "Invalid value for AutoCloseBehavior");
}

void DriverSetupParser::getCoexistenceBehavior(const char* tag, std::int32_t* value, bool* found,
                                               qxerr::Status& status) {
    getEnumerated(tag, value, found, status, kRespectAutoCloseBehavior,
                  {"RespectAutoCloseBehavior", "AllowSessionOverlapSameProcess"},
                  "Invalid value for CoexistenceBehavior");
}

void DriverSetupParser::extractDriverSetup(const char* optionString, std::string& value,
                                           qxerr::Status& status) {
    if (status.isError())
        return;
    const std::string_view options = trimmed(textOf(optionString));
    if (options.empty())
        return;
    reportingMemoryFull(status, [&] {
        // Text without '=' has no named options and is taken whole as the DriverSetup value.
        if (options.find('=') == std::string_view::npos) {
            value.assign(options);
            return;
        }
        const std::size_t word = findIgnoringCase(options, "DriverSetup");
        // 11 is the length of "DriverSetup"; a word that was not found passes its npos on to the
        // check below.
        const std::size_t equals = word == std::string_view::npos ? word : options.find('=', word + 11);
        if (equals == std::string_view::npos)
            return;
        // The value runs to the next comma, so it cannot contain one.
        // "Simulate=1,DriverSetup=a:1;b:2,Cache=0" yields "a:1;b:2".
        const std::size_t end = options.find(',', equals + 1);
        value.assign(options.substr(equals + 1, end == std::string_view::npos ? end : end - equals - 1));
    });
}

void DriverSetupParser::extractLanguage(const char* optionString, std::string& language, std::string* rest,
                                        qxerr::Status& status) {
    if (status.isError())
        return;
    language.clear();
    if (rest)
        rest->clear();
    if (optionString == nullptr)
        return;
    std::string driverSetup;
    extractDriverSetup(optionString, driverSetup, status);
    reportingMemoryFull(status, [&] {
        // The item's language is a view into driverSetup, which has to outlive it.
        const LanguageItem item = findLanguageItem(trimmed(driverSetup));
        language.assign(item.language);
        if (!rest)
            return;
        const std::string_view options = trimmed(optionString);
        // Three cases: without a language item the options are kept as they are; if the item is
        // the whole value, the DriverSetup option goes with it; otherwise only the item goes, so
        // "DriverSetup=Language:fr;a:1" becomes "DriverSetup=a:1".
        if (!item.counts) {
            rest->assign(options);
        } else if (item.wholeValue) {
            // The word is missing when the option string was a bare DriverSetup value; removal
            // then starts at 0.
            const std::size_t option = findIgnoringCase(options, "DriverSetup");
            *rest = withoutPart(options, option == std::string_view::npos ? 0 : option, ',');
        } else {
            *rest = withoutPart(options, findIgnoringCase(options, "Language"), ';');
        }
    });
}

void DriverSetupParser::splitOptionStringToBuffers(const char* optionString, char language[16], char* rest,
                                                   qxerr::Status& status) {
    std::string languageText;
    std::string restText;
    extractLanguage(optionString, languageText, rest ? &restText : nullptr, status);
    // On an error neither buffer is written, not even with a terminator.
    if (status.isError())
        return;
    // A language longer than 15 characters is cut to fit the buffer.
    copyCut(languageText, language, 16);
    if (rest)
        copyCut(restText, rest, 512);
}

}  // namespace qxslid
