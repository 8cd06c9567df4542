/*
 * Splits a name list once, in the constructor, and answers look-ups from what it stored. Two forms
 * are kept in step: the separate names, whose order gives the positions, and one text joined by
 * commas. built_ is set last, so after a failure part-way the accessors ignore whatever was
 * already stored.
 */
#include "qxslid/channelStrings/RepCapInfo.h"

#include <cctype>
#include <cstring>

#include "foundation/qxapal/PlatformCodes.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"

namespace qxslid {
namespace {

bool isListSeparator(char c) {
    return c == ' ' || c == ',';
}

// Byte by byte after the C library's lower-case mapping: names are ASCII.
bool equalIgnoringCase(const char* a, std::size_t aLength, const char* b, std::size_t bLength) {
    if (aLength != bLength)
        return false;
    for (std::size_t i = 0; i < aLength; ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

}  // namespace

RepCapInfo::RepCapInfo(const char* nameList, qxerr::Status& status, const char* nameUsage)
    : nameUsage_(nameUsage) {
    if (status.isError())
        return;
    const char* cursor = nameList ? nameList : "";
    // Separators are skipped before each name, so " A,,B " stores "A" and "B" and the joined text
    // "A,B". A trailing separator leaves first equal to cursor, and no empty name is added.
    while (*cursor != '\0' && !status.isError()) {
        while (isListSeparator(*cursor))
            ++cursor;
        const char* first = cursor;
        while (*cursor != '\0' && !isListSeparator(*cursor))
            ++cursor;
        if (cursor != first)
            appendName(first, cursor, status);
    }
    if (status.isError())
        return;
    count_ = static_cast<std::int32_t>(names_.size());
    built_ = true;
}

void RepCapInfo::appendName(const char* first, const char* last, qxerr::Status& status) {
    try {
        qxhtl::BasicString name;
        name.assignRange(first, last, status);
        // The comma depends on names_ not yet holding this name: the first name gets none, each
        // later one is preceded by one.
        if (!names_.empty())
            listText_.append(",", status);
        listText_.append(first, last, status);
        // A name is stored only when its own text and the joined text both succeeded; otherwise
        // the constructor's loop ends on the error.
        if (!status.isError())
            names_.push_back(std::move(name));
    } catch (const std::bad_alloc&) {
        // Growing the vector reports lack of memory by throwing, which is turned into a status
        // here.
        qxerr::Status::setCodeWithConstant(status, qxerr::catalogue::qxapalerr_memoryFull.code,
                                           QXERR_ENTRY_SITE(qxerr::catalogue::qxapalerr_memoryFull));
    }
}

std::uint32_t RepCapInfo::indexOf(const char* name) const {
    if (!built_ || !name)
        return kNotFound;
    const std::size_t length = std::strlen(name);
    for (std::size_t i = 0; i < names_.size(); ++i) {
        if (equalIgnoringCase(name, length, names_[i].c_str(), names_[i].length()))
            return static_cast<std::uint32_t>(i);
    }
    return kNotFound;
}

const char* RepCapInfo::nameAt(std::uint32_t position) const {
    // kNotFound is beyond any count, so passing a failed indexOf result straight in gives "".
    if (!built_ || position >= static_cast<std::uint32_t>(count_))
        return "";
    return names_[position].c_str();
}

const char* RepCapInfo::allNames() const {
    return built_ ? listText_.c_str() : "";
}

std::int32_t RepCapInfo::count() const {
    return built_ ? count_ : -1;
}

}  // namespace qxslid
