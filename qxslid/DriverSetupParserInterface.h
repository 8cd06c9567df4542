#pragma once

#include <cstdint>
#include <string>

#include "foundation/qxerr/Status.h"
#include "qxslid/SessionBehaviors.h"

namespace qxslid {

// The DriverSetup text of an option string: items "tag:value" separated by ';'. Every operation reports
// into the status, does nothing when it already holds an error, and never throws.
class DriverSetupParserInterface {
public:
    virtual ~DriverSetupParserInterface() = default;

    virtual void defineTag(const char* tag, qxerr::Status& status) = 0;
    // parse, accepting only defined tags.
    virtual void parseDefinedTags(const char* text, qxerr::Status& status) = 0;
    virtual void parse(const char* text, bool onlyDefinedTags, qxerr::Status& status) = 0;

    // Getters of a defined tag after a parse. `found` tells whether the tag was given a value; the value
    // is preset (0, false; SameProcess for the auto-close behaviour) and stays so when it was not.
    // getString answers 0 without a value, the length when it fits the buffer with its terminator, and the
    // size it needs (copying nothing) when it does not.
    virtual std::int32_t getString(const char* tag, char* buffer, std::int32_t bufferSize, bool* found,
                                   qxerr::Status& status) = 0;
    virtual void getInt64(const char* tag, std::int64_t* value, bool* found, qxerr::Status& status) = 0;
    virtual void getUInt64(const char* tag, std::uint64_t* value, bool* found, qxerr::Status& status) = 0;
    virtual void getInt32(const char* tag, std::int32_t* value, bool* found, qxerr::Status& status) = 0;
    virtual void getUInt32(const char* tag, std::uint32_t* value, bool* found, qxerr::Status& status) = 0;
    virtual void getBoolean(const char* tag, bool* value, bool* found, qxerr::Status& status) = 0;
    virtual void getAutoCloseBehavior(const char* tag, std::int32_t* value, bool* found,
                                      qxerr::Status& status) = 0;
    virtual void getCoexistenceBehavior(const char* tag, std::int32_t* value, bool* found,
                                        qxerr::Status& status) = 0;

    // Whole option strings ("Name=Value" items separated by ','), without tags or parse state.
    // The "Language" item of the DriverSetup option into language (at most 15 characters) and, when rest
    // is given, the option string without that item into rest (at most 511 characters).
    virtual void splitOptionStringToBuffers(const char* optionString, char language[16], char* rest,
                                            qxerr::Status& status) = 0;
    virtual void extractLanguage(const char* optionString, std::string& language, std::string* rest,
                                 qxerr::Status& status) = 0;
    // The DriverSetup value (the whole text when it holds no '='); output unchanged when there is none.
    virtual void extractDriverSetup(const char* optionString, std::string& value, qxerr::Status& status) = 0;
};

}  // namespace qxslid
