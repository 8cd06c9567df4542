/*
 * Builds a parser that knows the driver's fixed set of keys and reads typed values back from it.
 * applyDriverSetup has to come first, since the parser raises a fault for a key that was not
 * defined or when nothing has been parsed. The calls report into a local status that is then
 * turned into an exception, so callers deal with exceptions only.
 */
#include "qxslid/DriverSetup.h"

#include "foundation/qxerr/Exception.h"

namespace qxVelmarQXFgenPlugin {
namespace {

// The DriverSetup tags, in the order they are defined; "Tokens" is a configuration key but no tag.
constexpr const char* kDriverSetupTags[] = {
    "DebugSession",  // boolean
    "memorysize",
    "Priority",  // integers
    "Token0",
    "Token1",
    "Token2",
    "Token3",  // tokens
    "model",
    "boardtype",
    "channels",
    "Bitfile",
    "QXBitfile",
    "language",  // texts
    "AutoCloseBehavior",
};

// The position in this list is the slot in DriverSetupTokens::tokens.
constexpr const char* kTokenTags[] = {"Token0", "Token1", "Token2", "Token3"};

// Works for getters with the signature of getInt32, passed as a member pointer.
template <class Getter>
DriverSetupNumber readNumber(qxslid::DriverSetupParser& parser, const char* key, Getter getter) {
    DriverSetupNumber number;
    std::int32_t value = 0;
    qxerr::Status status;
    (parser.*getter)(key, &value, &number.found, status);
    qxerr::throwIfError(status);
    // Without a value the number is 0 even if the getter stored a preset of its own, as
    // getAutoCloseBehavior does. Callers must check found before they take 0 as a setting.
    number.value = number.found ? value : 0;
    return number;
}

}  // namespace

std::unique_ptr<qxslid::DriverSetupParser> applyDriverSetup(
    const miivi::OptionStringInformationInterface& info) {
    auto parser = std::make_unique<qxslid::DriverSetupParser>();
    // The keys must all be defined before the parse, because parseDefinedTags rejects a tag it
    // does not know.
    for (const char* tag : kDriverSetupTags) {
        qxerr::Status status;
        parser->defineTag(tag, status);
        qxerr::throwIfError(status);
    }
    qxerr::Status status;
    parser->parseDefinedTags(info.driverSetup().c_str(), status);
    qxerr::throwIfError(status);
    return parser;
}

DriverSetupNumber readDriverSetupInt32(qxslid::DriverSetupParser& parser, const char* key) {
    return readNumber(parser, key, &qxslid::DriverSetupParser::getInt32);
}

DriverSetupNumber readDriverSetupAutoCloseBehavior(qxslid::DriverSetupParser& parser, const char* key) {
    return readNumber(parser, key, &qxslid::DriverSetupParser::getAutoCloseBehavior);
}

DriverSetupTokens readDriverSetupTokens(qxslid::DriverSetupParser& parser) {
    DriverSetupTokens tokens;
    for (std::size_t slot = 0; slot < tokens.tokens.size(); ++slot) {
        std::uint32_t value = 0;
        bool found = false;
        qxerr::Status status;
        parser.getUInt32(kTokenTags[slot], &value, &found, status);
        qxerr::throwIfError(status);
        if (found)
            tokens.tokens[slot] = value;
    }
    return tokens;
}

std::optional<std::string> readDriverSetupValue(qxslid::DriverSetupParser& parser, const char* key) {
    // The string's own terminator counts as the 256th byte of the buffer. With a value of 300
    // characters the first call returns 301, the string grows to 300, and the second call, given
    // 301 bytes, returns 300.
    std::string value(255, '\0');
    bool found = false;
    qxerr::Status status;
    std::int32_t answer =
        parser.getString(key, value.data(), static_cast<std::int32_t>(value.size() + 1), &found, status);
    if (static_cast<std::size_t>(answer) > value.size()) {
        // A longer value is read whole rather than cut or lost.
        value.resize(static_cast<std::size_t>(answer) - 1);
        answer = parser.getString(key, value.data(), answer, &found, status);
    }
    // One check covers both calls: a failed lookup returns 0, which never triggers the second
    // read.
    qxerr::throwIfError(status);
    if (!found)
        return std::nullopt;
    value.resize(static_cast<std::size_t>(answer));
    return value;
}

}  // namespace qxVelmarQXFgenPlugin
