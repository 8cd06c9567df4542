/*
 * Keeps a table of tags with their text values and offers typed reads of it. The defining and
 * parsing methods fill the table, and the getters convert from it on each call, so a malformed
 * number shows up when it is read and not during the parse. The three option string methods use
 * neither the table nor the parsed flag and can be called at any time.
 */
#pragma once

#include <string_view>
#include <vector>

#include "qxslid/DriverSetupParserInterface.h"

namespace qxslid {

// Tags compare without regard to case (Unicode simple case folding); values keep their case. One thread
// at a time.
class DriverSetupParser : public DriverSetupParserInterface {
public:
    DriverSetupParser() = default;
    DriverSetupParser(const DriverSetupParser&) = delete;
    DriverSetupParser& operator=(const DriverSetupParser&) = delete;

    void defineTag(const char* tag, qxerr::Status& status) override;
    void parseDefinedTags(const char* text, qxerr::Status& status) override;
    // With onlyDefinedTags false, tags not defined before are accepted and added.
    void parse(const char* text, bool onlyDefinedTags, qxerr::Status& status) override;

    // A result above bufferSize means nothing was copied; call again with a buffer of that many
    // bytes.
    std::int32_t getString(const char* tag, char* buffer, std::int32_t bufferSize, bool* found,
                           qxerr::Status& status) override;
    // For the number getters a tag without a value gives zero with found false and no error.
    void getInt64(const char* tag, std::int64_t* value, bool* found, qxerr::Status& status) override;
    void getUInt64(const char* tag, std::uint64_t* value, bool* found, qxerr::Status& status) override;
    void getInt32(const char* tag, std::int32_t* value, bool* found, qxerr::Status& status) override;
    void getUInt32(const char* tag, std::uint32_t* value, bool* found, qxerr::Status& status) override;
    void getBoolean(const char* tag, bool* value, bool* found, qxerr::Status& status) override;
    void getAutoCloseBehavior(const char* tag, std::int32_t* value, bool* found,
                              qxerr::Status& status) override;
    void getCoexistenceBehavior(const char* tag, std::int32_t* value, bool* found,
                                qxerr::Status& status) override;

    // rest may be null; otherwise it must have room for 512 bytes, as no size is passed.
    void splitOptionStringToBuffers(const char* optionString, char language[16], char* rest,
                                    qxerr::Status& status) override;
    void extractLanguage(const char* optionString, std::string& language, std::string* rest,
                         qxerr::Status& status) override;
    // value is left unchanged when the options hold no DriverSetup, so clear it beforehand.
    void extractDriverSetup(const char* optionString, std::string& value, qxerr::Status& status) override;

private:
    struct Tag {
        std::string tag;
        // Empty stands for "no value given"; there is no separate flag.
        std::string value;
    };

    Tag* findTag(std::string_view tag);
    // The value of a defined tag after a parse; null with a raise otherwise.
    const std::string* lookup(const char* tag, qxerr::Status& status);
    bool parseItems(std::string_view text, bool onlyDefinedTags, qxerr::Status& status);
    template <class T, class Convert>
    void getNumber(const char* tag, T* value, bool* found, qxerr::Status& status, Convert convert,
                   const char* usage);
    void getEnumerated(const char* tag, std::int32_t* value, bool* found, qxerr::Status& status,
                       std::int32_t preset, const std::vector<std::string_view>& names, const char* usage);

    std::vector<Tag> tags_;
    // Set by the first parse that succeeds and not reset by a later one that fails.
    bool parsed_ = false;
};

}  // namespace qxslid
