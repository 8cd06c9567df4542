/*
 * Turns a range of session records into JSON text and hands it to the caller. The text first grows
 * in a heap buffer of its own, as its length is not known beforehand; encode then measures it,
 * reports the size and copies it only when a buffer size was given. Each writing call returns the
 * position from which the next one goes on, and a null position for the session list means that
 * the text could not grow.
 */
#include "qxslid/sessionInformationManager/SessionInformationJSONEncoder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"
#include "foundation/qxerr/json/JsonWriter.h"
#include "qxslid/SetupErrors.h"

namespace qxslid {
namespace {

using qxerr::json::ByteVector;
using qxerr::json::growByteVector;

constexpr std::uint32_t kFormatVersion = 2;
constexpr std::uint64_t kInitialTextSize = 256;

// A value other than the two named ones, which a record from another process may hold, becomes an
// empty string and not an error.
const char* coexistenceText(std::int32_t behavior) {
    switch (behavior) {
        case kRespectAutoCloseBehavior:
            return "respectAutoCloseBehavior";
        case kAllowSessionOverlapSameProcess:
            return "allowSessionOverlapSameProcess";
        default:
            return "";
    }
}

const char* autoCloseText(std::int32_t behavior) {
    switch (behavior) {
        case kAutoCloseNever:
            return "never";
        case kAutoCloseFromSameProcess:
            return "fromSameProcess";
        case kAutoCloseFromAnyProcess:
            return "fromAnyProcess";
        default:
            return "";
    }
}

class Writer {
public:
    explicit Writer(ByteVector& text) : text_(text) {}

    // Bit n stands for channel n, and each set bit becomes the string of its number: mask 0x5
    // gives "0" and "2".
    char* channels(char* p, std::uint64_t mask) {
        char* list = qxerr::json::openArray(p, "channels", growByteVector, &text_);
        for (int bit = 0; bit < 64; ++bit) {
            if ((mask >> bit) & 1) {
                // Room for two digits and the zero byte, as the highest bit is 63.
                char name[4];
                std::snprintf(name, sizeof name, "%d", bit);
                list = qxerr::json::addString(list, nullptr, name, growByteVector, &text_);
            }
        }
        return qxerr::json::closeArray(list);
    }

    char* tokens(char* p, const std::array<std::int32_t, 4>& values) {
        char* list = qxerr::json::openArray(p, "tokens", growByteVector, &text_);
        // Tokens are stored signed but written unsigned: -1 comes out as 4294967295.
        for (std::int32_t token : values)
            list = qxerr::json::addUInt32(list, nullptr, static_cast<std::uint32_t>(token), growByteVector,
                                          &text_);
        return qxerr::json::closeArray(list);
    }

    char* session(char* p, const SessionInfoView& record) {
        using namespace qxerr::json;
        // A record linked to a group is shown under the group's name and without channels, since
        // its one entry stands for the whole group.
        const bool grouped = record.linkedSession() != kNoLinkedSession;
        char* object = openObject(p, nullptr, growByteVector, &text_);
        object =
            addString(object, "resourceName", grouped ? record.groupResourceName() : record.resourceName(),
                      growByteVector, &text_);
        if (!grouped) {
            object = channels(object, record.channels());
            // True when the number of set bits equals the device's channel count: mask 0xF with a
            // count of 4 gives true, 0x7 gives false.
            object = addBool(
                object, "usesAllChannels",
                static_cast<std::uint64_t>(std::popcount(record.channels())) == record.deviceChannelCount(),
                growByteVector, &text_);
        }
        object = addString(object, "coexistenceBehavior", coexistenceText(record.coexistenceBehavior()),
                           growByteVector, &text_);
        object = addString(object, "autoCloseBehavior", autoCloseText(record.autoCloseBehavior()),
                           growByteVector, &text_);
        object = tokens(object, record.tokens());
        object = addInt32(object, "priority", record.priority(), growByteVector, &text_);
        object =
            addInt32(object, "processID", static_cast<std::int32_t>(record.identity().ownerProcess.processID),
                     growByteVector, &text_);
        return closeObject(object);
    }

private:
    ByteVector& text_;
};

// Writes the document; false when the text could not grow.
bool writeDocument(ByteVector& text, const SessionInfoView* first, const SessionInfoView* last) {
    using namespace qxerr::json;
    char* p = initBuffer(text.bytes, text.length, "{}");
    p = addUInt32(p, "formatVersion", kFormatVersion, growByteVector, &text);
    p = addUInt32(p, "oldestCompatibleFormatVersion", kFormatVersion, growByteVector, &text);
    char* sessions = openArray(p, "sessions", growByteVector, &text);
    Writer writer(text);
    std::vector<std::uint32_t> groupsWritten;
    for (const SessionInfoView* record = first; record != last && sessions; ++record) {
        const std::uint32_t group = record->linkedSession();
        // The first record met of a group speaks for it: its priority, tokens and process are the
        // ones written. Records without a link are not compared with each other.
        if (group != kNoLinkedSession) {
            if (std::find(groupsWritten.begin(), groupsWritten.end(), group) != groupsWritten.end())
                continue;
            groupsWritten.push_back(group);
        }
        sessions = writer.session(sessions, *record);
    }
    return sessions != nullptr;
}

}  // namespace

void SessionInformationJSONEncoder::encode(const SessionInfoView* first, const SessionInfoView* last,
                                           char* buffer, std::uint64_t bufferSize, std::uint64_t& sizeNeeded,
                                           qxerr::Status& status) {
    if (status.isError())
        return;
    ByteVector text{kInitialTextSize, kInitialTextSize, static_cast<char*>(std::calloc(kInitialTextSize, 1))};
    bool written = false;
    if (text.bytes)
        reportingMemoryFull(status, [&] { written = writeDocument(text, first, last); });
    // Still false after a failed calloc, a failed allocation for groupsWritten or text that could
    // not grow; buffer and sizeNeeded are then left as they were.
    if (!written) {
        raiseMemoryFull(status);
        std::free(text.bytes);
        return;
    }
    const std::uint64_t length = std::strlen(text.bytes);
    // Set before the buffer is looked at, so a call with bufferSize 0 asks for the size alone, and
    // a caller whose buffer is too small still learns it. For a text of 100 bytes, bufferSize 100
    // is refused and 101 is enough.
    sizeNeeded = length;
    if (bufferSize != 0) {
        if (bufferSize < length + 1) {
            QXERR_RAISE_ENTRY(status, qxerr::catalogue::ERR_INVALID_VALUE)
                .addUsageString("kUsageTypeParameterName", "bufferSize")
                .addUsageUInt64("kUsageTypeInvalidValue", bufferSize)
                .addUsageUInt64("kUsageTypeMinValue", length + 1);
        } else
            std::memcpy(buffer, text.bytes, length + 1);
    }
    std::free(text.bytes);
}

}  // namespace qxslid
