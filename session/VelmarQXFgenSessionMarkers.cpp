// Sparse markers: named sample positions of one waveform at which the board emits a marker event. Names
// cross the API in the caller's multibyte encoding and are kept in UTF-8.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "builders/components/arbwfm/ActiveArbWfmBuilder.h"
#include "builders/components/arbwfm/ArbWfmMarkerBuilder.h"
#include "builders/utilities/SparseMarkerConflict.h"
#include "builders/utilities/WaveformHandles.h"
#include "foundation/caseFolding/CaseFolding.h"
#include "foundation/constants/AttributeIds.h"
#include "foundation/constants/RepeatedCapabilityNames.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"
#include "foundation/qxerr/ParameterValidation.h"
#include "frameworks/atat/attributes/Attribute.h"
#include "session/SessionErrors.h"
#include "session/SessionStrings.h"
#include "session/VelmarQXFgenSession.h"

namespace qxVelmarQXFgenPlugin {
namespace sparseMarkers {

template <typename Count>
void checkNotNegative(Count count) {
    if (count >= 0)
        return;
    QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE_ivierrors, [&](qxerr::ElaborationBuilder& b) {
        if constexpr (sizeof(Count) == sizeof(std::int64_t))
            b.addUsageInt64("kUsageTypeRequestedValue", count);
        else
            b.addUsageInt32("kUsageTypeRequestedValue", count);
    });
}

// The positions as the marker table takes them: a negative one reads as a value above 0xFFFFFFFF, which
// the table refuses.
const std::uint64_t* positionsOf(std::int64_t count, const std::int64_t* indexes) {
    checkNotNegative(count);
    if (count != 0)
        hedera::parameterValidation::throwIfNull(indexes, "indexes");
    return reinterpret_cast<const std::uint64_t*>(indexes);
}

// The channel whose arbitrary-waveform marker goes to the marker event: "Marker1" is channel "1".
std::string channelOfMarkerEvent(const char* markerEvent) {
    const std::string name = markerEvent ? markerEvent : "";
    constexpr std::string_view kPrefix = "marker";
    if (name.size() <= kPrefix.size() ||
        qxsstutf8::compareIgnoringCase(name.substr(0, kPrefix.size()), std::string(kPrefix)) != 0)
        return "";
    const std::string number = name.substr(kPrefix.size());
    return std::all_of(number.begin(), number.end(), [](unsigned char c) { return std::isdigit(c); }) ? number
                                                                                                      : "";
}

int desiredInt(const atat::AttributeRegistry& registry, std::uint32_t id, const std::string& channel) {
    return registry.getAttributeAs<atat::Attribute<int>>(id, channel.c_str()).getDesired();
}

}  // namespace sparseMarkers

void VelmarQXFgenSession::configureSparseMarker(const char* name, std::uint32_t waveformHandle,
                                                std::int64_t count, const std::int64_t* indexes,
                                                const char* destination) {
    const std::uint64_t* positions = sparseMarkers::positionsOf(count, indexes);
    const std::string markerName = mbsToUtf8String(name);
    if (markerName.empty()) {
        QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE_ivierrors, [&](qxerr::ElaborationBuilder& b) {
            b.addUsageString("kUsageTypeParameterName", "name").addUsageString("kUsageTypeInvalidValue", "");
        });
    }
    const std::string terminal = mbsToUtf8String(destination);
    invalidateVerification();
    const std::shared_ptr<WaveformEntry>& waveform =
        wfmEngine().getWaveformTable().findWaveformEntryByHandle(waveformHandle)->second;
    MarkerTableInterface& markers = wfmEngine().getMarkerTable();
    const std::string& current = waveform->getSparseMarkerName();
    if (current.empty()) {
        addSparseMarker(*waveform, markerName, static_cast<std::uint64_t>(count), positions, terminal);
        forgetMarkerEventDestinations();
        return;
    }
    if (qxsstutf8::compareIgnoringCase(current, markerName) != 0) {
        // A waveform carries at most one marker: the only name it takes is the one it carries.
        QXERR_THROW_ENTRY(qxerr::catalogue::ERR_ITEM_ALREADY_EXISTS, [&](qxerr::ElaborationBuilder& b) {
            b.addUsageString("kUsageTypeRequestedValue", markerName)
                .addUsageInt32("kUsageTypeWaveformHandle", static_cast<std::int32_t>(waveformHandle))
                .addUsageString("kUsageTypeConflictingProperty", "sparse marker " + current)
                .addUsageString("kUsageTypeValidValues", current);
        });
    }
    markers.setMarkerIndexes(current, static_cast<std::uint64_t>(count), positions);
    markers.setMarkerDestination(current, terminal);
    forgetMarkerEventDestinations();
}

// A destination a marker event was given is older than the one a marker was just given, or went to the
// marker already: it no longer moves the marker at the next verify, which then shows where the marker goes.
void VelmarQXFgenSession::forgetMarkerEventDestinations() {
    atat::AttributeRegistry& registry = attributeRegistry();
    for (const std::string& event : kMarkerNames) {
        if (!registry.isRegistered(attributeId::kIviSparsemarkerDestination, event.c_str()))
            continue;
        auto& destination = registry.getAttributeAs<atat::Attribute<std::string>>(
            attributeId::kIviSparsemarkerDestination, event.c_str());
        if (destination.isSetByUser())
            destination.restoreDesired(destination.getDefault(), atat::Authorship::kDefault);
    }
}

// The marker goes where the user sent it at once, and every marker event reads so: left to the next verify
// of the event's channel, another channel would read the marker's old destination until then, and the
// verify of a refused commit or start would move it.
void VelmarQXFgenSession::sendMarkerWhereItsEventGoes(std::int32_t id, const char* eventName) {
    const auto attribute = static_cast<std::uint32_t>(id);
    const std::string event = eventName ? eventName : "";
    atat::AttributeRegistry& registry = attributeRegistry();
    if ((attribute != attributeId::kIviSparsemarkerDestination &&
         attribute != attributeId::kIviSparsemarkerWfmhandle) ||
        !registry.isRegistered(attributeId::kIviSparsemarkerDestination, event.c_str()) ||
        getStateAccessor()->getState() == amiss::kGenerating)
        return;
    auto& destination = registry.getAttributeAs<atat::Attribute<std::string>>(
        attributeId::kIviSparsemarkerDestination, event.c_str());
    const std::int32_t handle =
        sparseMarkers::desiredInt(registry, attributeId::kIviSparsemarkerWfmhandle, event);
    WaveformTableInterface& waveforms = wfmEngine().getWaveformTable();
    if (!destination.isSetByUser() || handle == kNoWaveformHandle ||
        !waveforms.containsHandle(static_cast<std::uint32_t>(handle)))
        return;
    const std::string marker = waveforms.findWaveformEntryByHandle(static_cast<std::uint32_t>(handle))
                                   ->second->getSparseMarkerName();
    if (marker.empty())
        return;
    invalidateVerification();
    wfmEngine().getMarkerTable().setMarkerDestination(marker, destination.getDesired());
    forgetMarkerEventDestinations();
}

void VelmarQXFgenSession::addSparseMarker(WaveformEntry& waveform, const std::string& name,
                                          std::uint64_t count, const std::uint64_t* positions,
                                          const std::string& destination) {
    wfmEngine().getMarkerTable().createMarker(name, waveform.getHandle(), count, positions, destination);
    waveform.setSparseMarkerName(name);
}

// The markers an import's waveforms carry, each on its waveform, which the import has just made. A
// document exported while the marker position was kept as a sparse marker lists that one with its
// waveform, under the name the waveform was made with: the document's marker position places it again.
void VelmarQXFgenSession::addImportedSparseMarkers(const std::vector<ImportedWaveform>& waveforms) {
    WaveformTableInterface& table = wfmEngine().getWaveformTable();
    for (const ImportedWaveform& waveform : waveforms) {
        if (!waveform.sparseMarker)
            continue;
        const qxFgenImportExport::ListedSparseMarker& marker = *waveform.sparseMarker;
        WaveformEntry& made = *table.findWaveformEntryByHandle(waveform.handle)->second;
        if (qxsstutf8::compareIgnoringCase(marker.name, made.getName()) == 0)
            continue;
        const std::vector<std::uint64_t> positions(marker.indexes.begin(), marker.indexes.end());
        addSparseMarker(made, marker.name, positions.size(), positions.data(), marker.destination);
    }
}

// The user's sparse marker that holds the channel's marker event as its pending values select the waveform
// played; empty when none does.
std::string VelmarQXFgenSession::sparseMarkerHolding(const std::string& channel) {
    const atat::AttributeRegistry& registry = attributeRegistry();
    if (channel.empty() || !registry.isRegistered(attributeId::kArbWaveformHandle, channel.c_str()))
        return "";
    WaveformTableInterface& waveforms = wfmEngine().getWaveformTable();
    const std::int32_t chosen = sparseMarkers::desiredInt(registry, attributeId::kArbWaveformHandle, channel);
    const WaveformEntry* holder =
        ArbWfmMarkerBuilder::markerHolder(waveforms, wfmEngine().getMarkerTable(),
                                          ActiveArbWfmBuilder::activeWaveform(waveforms, chosen), chosen);
    return holder ? holder->getSparseMarkerName() : "";
}

void VelmarQXFgenSession::checkTerminalValue(std::int32_t id, const char* channelName,
                                             const std::string& terminal) {
    if (static_cast<std::uint32_t>(id) != attributeId::kMarkerEventOutputTerminal)
        return;
    const std::string channel = sparseMarkers::channelOfMarkerEvent(channelName);
    const atat::AttributeRegistry& registry = attributeRegistry();
    if (channel.empty() || !registry.isRegistered(attributeId::kArbMarkerPosition, channel.c_str()) ||
        sparseMarkers::desiredInt(registry, attributeId::kArbMarkerPosition, channel) != kNoMarkerPosition)
        return;
    const std::string marker = sparseMarkerHolding(channel);
    if (marker.empty())
        return;
    const std::string& destination = wfmEngine().getMarkerTable().findMarker(marker)->second->destination;
    if (terminal != destination)
        refuseOverSparseMarker({static_cast<std::uint32_t>(id), channelName}, terminal, marker, destination);
}

void VelmarQXFgenSession::checkMarkerPosition(std::int32_t id, const char* channelName,
                                              std::int32_t position) {
    if (static_cast<std::uint32_t>(id) != attributeId::kArbMarkerPosition || position == kNoMarkerPosition)
        return;
    const std::string marker = sparseMarkerHolding(channelName ? channelName : "");
    if (!marker.empty())
        refuseOverSparseMarker({static_cast<std::uint32_t>(id), channelName}, position, marker,
                               kNoMarkerPosition);
}

// A marker event that named a deleted waveform names none, as in a session that never had the waveform
// (and as an import of this session's export does), and reads so at once: a generating board resolves
// nothing until it stops. True when one did.
bool VelmarQXFgenSession::forgetDeletedWaveforms() {
    WaveformTableInterface& waveforms = wfmEngine().getWaveformTable();
    atat::AttributeRegistry& registry = attributeRegistry();
    bool forgot = false;
    for (const std::string& event : kMarkerNames) {
        if (!registry.isRegistered(attributeId::kIviSparsemarkerWfmhandle, event.c_str()))
            continue;
        auto& handle = registry.getAttributeAs<atat::Attribute<int>>(attributeId::kIviSparsemarkerWfmhandle,
                                                                     event.c_str());
        const int named = handle.getDesired();
        if (named < 0 || !waveforms.wasRemoved(static_cast<std::uint32_t>(named)))
            continue;
        handle.restoreDesired(kNoWaveformHandle, atat::Authorship::kDefault);
        registry.getAttributeAs<atat::Attribute<int>>(attributeId::kIviSparsemarkerCount, event.c_str())
            .setCoerced(0);
        registry
            .getAttributeAs<atat::Attribute<std::string>>(attributeId::kIviSparsemarkerDestination,
                                                          event.c_str())
            .setCoerced("");
        forgot = true;
    }
    return forgot;
}

std::int32_t VelmarQXFgenSession::getSparseMarkerName(std::int32_t index, std::int32_t bufferSize,
                                                      char* buffer) {
    sparseMarkers::checkNotNegative(bufferSize);
    if (bufferSize != 0)
        hedera::parameterValidation::throwIfNull(buffer, "sparseMarkerName");
    const std::string name =
        utf8ToMbsString(wfmEngine().getMarkerTable().getMarkerName(static_cast<std::uint64_t>(index)));
    const auto needed = static_cast<std::int32_t>(name.size() + 1);
    if (bufferSize > 0) {
        const std::size_t stored = std::min(static_cast<std::size_t>(bufferSize - 1), name.size());
        std::memcpy(buffer, name.data(), stored);
        buffer[stored] = '\0';
    }
    return bufferSize >= needed ? 0 : needed;
}

std::int64_t VelmarQXFgenSession::getSparseMarkerIndexes(const char* name, std::int64_t bufferSize,
                                                         std::int64_t* buffer, std::int64_t& actualSize) {
    sparseMarkers::checkNotNegative(bufferSize);
    if (bufferSize != 0)
        hedera::parameterValidation::throwIfNull(buffer, "indexes");
    const std::uint64_t count = wfmEngine().getMarkerTable().getMarkerIndexes(
        mbsToUtf8String(name), static_cast<std::uint64_t>(bufferSize),
        reinterpret_cast<std::uint64_t*>(buffer));
    actualSize = static_cast<std::int64_t>(count);
    return actualSize;
}

void VelmarQXFgenSession::setSparseMarkerIndexes(const char* name, std::int64_t count,
                                                 const std::int64_t* indexes) {
    const std::uint64_t* positions = sparseMarkers::positionsOf(count, indexes);
    invalidateVerification();
    wfmEngine().getMarkerTable().setMarkerIndexes(mbsToUtf8String(name), static_cast<std::uint64_t>(count),
                                                  positions);
}

void VelmarQXFgenSession::disableAllSparseMarkers() {
    invalidateVerification();
    wfmEngine().getMarkerTable().clearMarkerDestinations();
    forgetMarkerEventDestinations();
}

}  // namespace qxVelmarQXFgenPlugin
