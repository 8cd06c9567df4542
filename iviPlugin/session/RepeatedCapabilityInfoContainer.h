#pragma once

#include <array>
#include <unordered_map>

#include "miivi/iviwrapper/IviWrapperInterface.h"
#include "qxslid/channelStrings/iRepCapInfo.h"

namespace qxVelmarQXFgenPlugin {

// The repeated capabilities of a plug-in session as the IVI engine knows them: "Channel" (the session's
// channels at the open; the engine's table is not rebuilt when they change later), "ScriptTriggers",
// "MarkerEvents" and "PowerEnableTerminal". Holds, without owning, the engine adapter and the four tables
// the session owns; used under the session's IVI lock.
class RepeatedCapabilityInfoContainer {
public:
    // Registers the four tables with the engine, in that order; the first engine failure is thrown, after
    // the tables registered before it were taken out again.
    RepeatedCapabilityInfoContainer(miivi::IviWrapperInterface& ivi, const qxslid::iRepCapInfo& channels,
                                    const qxslid::iRepCapInfo& scriptTriggers,
                                    const qxslid::iRepCapInfo& markerEvents,
                                    const qxslid::iRepCapInfo& powerEnable);
    // Takes the tables out of the engine session again, in reverse order; failures are dropped.
    ~RepeatedCapabilityInfoContainer();
    RepeatedCapabilityInfoContainer(const RepeatedCapabilityInfoContainer&) = delete;
    RepeatedCapabilityInfoContainer& operator=(const RepeatedCapabilityInfoContainer&) = delete;

    // The table an attribute's channel string is expanded against; null for an attribute that is not
    // repeated. A repeated capability other than the four is 0xBFFA9178. The engine is asked once per
    // attribute until invalidate().
    const qxslid::iRepCapInfo* findForAttribute(ViAttr attributeId) const;
    // Forgets the answers kept so far: called where the session's channels change.
    void invalidate() noexcept { tableByAttribute_.clear(); }

private:
    void removeFromEngine(std::size_t count) noexcept;
    const qxslid::iRepCapInfo* askEngine(ViAttr attributeId) const;

    struct RepeatedCapability {
        const char* name;
        const qxslid::iRepCapInfo* table;
    };

    miivi::IviWrapperInterface& ivi_;
    // The channels first.
    std::array<RepeatedCapability, 4> repeatedCapabilities_;
    mutable std::unordered_map<ViAttr, const qxslid::iRepCapInfo*> tableByAttribute_;
};

}  // namespace qxVelmarQXFgenPlugin
