/*
 * Builds the per-channel records of a board, copies values between settings made for the same
 * channels, and finds a record by its key. The constructor fills three parallel lists in one pass,
 * so an index means the same channel in each. Copy construction first builds such lists from the
 * other object's keys and then uses assignment, which checks all keys before writing through the
 * existing pointers. The lookups search linearly and throw when no record matches.
 */
#include "hardware/settings/HardwareSettings.h"

#include <algorithm>
#include <utility>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/ErrorCodes.h"
#include "foundation/qxerr/Exception.h"

namespace qxVelmarQXFgenPlugin {
namespace {

// The pointer to member lets one template set channelID or instanceID; the rest of the record
// keeps its defaults.
template <typename Record>
std::unique_ptr<Record> keyedRecord(std::uint32_t Record::*key, std::uint32_t value) {
    auto record = std::make_unique<Record>();
    record.get()->*key = value;
    return record;
}

template <typename Record>
std::vector<std::uint32_t> keysOf(const std::vector<std::unique_ptr<Record>>& records,
                                  std::uint32_t Record::*key) {
    std::vector<std::uint32_t> keys;
    keys.reserve(records.size());
    for (const auto& record : records)
        keys.push_back(record.get()->*key);
    return keys;
}

// Indexes source by target's size without a check, so both lists must be equally long; operator=
// makes sure of that through hasChannelsOf. Assigning through the pointers changes the records'
// contents and leaves their addresses alone.
template <typename Record>
void copyValues(std::vector<std::unique_ptr<Record>>& target,
                const std::vector<std::unique_ptr<Record>>& source) {
    for (std::size_t k = 0; k < target.size(); ++k)
        *target[k] = *source[k];
}

// Returns the first match or null. For the channels {0, 2}, key 2 gives the second record and key
// 1 gives null.
template <typename Record>
Record* findByKey(const std::vector<std::unique_ptr<Record>>& records, std::uint32_t Record::*key,
                  std::uint32_t value) {
    const auto found = std::find_if(records.begin(), records.end(),
                                    [&](const auto& record) { return record.get()->*key == value; });
    return found == records.end() ? nullptr : found->get();
}

[[noreturn]] void throwSoftwareFault(const char* comment) {
    QXERR_THROW_ENTRY(qxerr::catalogue::kErrorSoftwareFault,
                      [&](qxerr::ElaborationBuilder& b) { b.addComment(comment); });
}

}  // namespace

// An empty channel list is valid: it gives three empty vectors, and findChannel and findInstance
// then throw for every key.
HardwareSettings::HardwareSettings(const std::vector<std::uint32_t>& channels) {
    analog.reserve(channels.size());
    engine.reserve(channels.size());
    routing.reserve(channels.size());
    for (const std::uint32_t channel : channels) {
        analog.push_back(keyedRecord(&ChannelAnalogSettings::channelID, channel));
        engine.push_back(keyedRecord(&ChannelEngineSettings::instanceID, channel));
        routing.push_back(keyedRecord(&ChannelRoutingTerminals::instanceID, channel));
    }
}

// The lists hold unique_ptr and cannot be copied member by member, so the delegated constructor
// allocates new records with the same keys and the assignment then fills them.
HardwareSettings::HardwareSettings(const HardwareSettings& other) : HardwareSettings(other.channels()) {
    *this = other;
}

HardwareSettings::~HardwareSettings() = default;

HardwareSettings& HardwareSettings::operator=(const HardwareSettings& other) {
    if (this == &other)
        return *this;
    if (!hasChannelsOf(other))
        throwSoftwareFault("Settings of another channel list");
    // Equal keys: copying whole per-channel records leaves them as they are.
    copyValues(analog, other.analog);
    copyValues(engine, other.engine);
    copyValues(routing, other.routing);
    // The cast selects the base class's own assignment, which copies the board-level values
    // without entering this operator again.
    static_cast<HardwareBoardSettings&>(*this) = other;
    return *this;
}

std::vector<std::uint32_t> HardwareSettings::channels() const {
    return keysOf(analog, &ChannelAnalogSettings::channelID);
}

// Compares the other five key lists with this object's analog keys, because the vectors are public
// and one matching list says nothing about the rest. Order counts: {0, 1} and {1, 0} do not match.
bool HardwareSettings::hasChannelsOf(const HardwareSettings& other) const {
    const std::vector<std::uint32_t> list = channels();
    return other.channels() == list && keysOf(engine, &ChannelEngineSettings::instanceID) == list &&
           keysOf(other.engine, &ChannelEngineSettings::instanceID) == list &&
           keysOf(routing, &ChannelRoutingTerminals::instanceID) == list &&
           keysOf(other.routing, &ChannelRoutingTerminals::instanceID) == list;
}

ChannelAnalogSettings& HardwareSettings::findChannel(std::uint32_t channel) {
    // Casting const away is valid here because the records are created as non-const objects and
    // only viewed as const by the shared lookup.
    return const_cast<ChannelAnalogSettings&>(std::as_const(*this).findChannel(channel));
}

const ChannelAnalogSettings& HardwareSettings::findChannel(std::uint32_t channel) const {
    if (const ChannelAnalogSettings* found = findByKey(analog, &ChannelAnalogSettings::channelID, channel))
        return *found;
    // No return has to follow, since throwSoftwareFault is declared noreturn.
    throwSoftwareFault("Wrong channel ID");
}

ChannelEngineSettings& HardwareSettings::findInstance(std::uint32_t instance) {
    return const_cast<ChannelEngineSettings&>(std::as_const(*this).findInstance(instance));
}

const ChannelEngineSettings& HardwareSettings::findInstance(std::uint32_t instance) const {
    if (const ChannelEngineSettings* found =
            findByKey(engine, &ChannelEngineSettings::instanceID, instance)) {
        return *found;
    }
    throwSoftwareFault("Wrong instance ID");
}

}  // namespace qxVelmarQXFgenPlugin
