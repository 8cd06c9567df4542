/*
 * Keeps a process-wide list of topographies that are looked up by name, and builds and registers
 * the one defined here. Loading the library runs the registration, which first builds the terminal
 * table through velmarTriggerRouting() and then stores a pointer to the result. Lookups scan the
 * list under the same mutex that registration takes. The list holds pointers only, so a registered
 * topography, its rows and their texts must stay in place for as long as anyone may look them up.
 */
#include "qxarkra/TopographyInfoRegistration.h"

#include <array>
#include <cstdio>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "foundation/qxdynlib/DebugSection.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"

namespace qxark {
namespace {

// Entries below count are valid pointers and the rest are null. The mutex guards both the array
// and count; entries are only added, so a topography that was found stays registered.
struct Registry {
    std::mutex mutex;
    std::array<const TopographyInfo*, kMaxTopographies> topographies{};
    std::size_t count = 0;
};

Registry& registry() {
    // A local static is built on first use, so a registration that runs during static
    // initialization finds the registry ready whatever the order of the initializers.
    static Registry instance;
    return instance;
}

using Names = std::vector<std::string>;

// "<form>" with the numbers first ... first + count - 1 in place of its %u.
Names numbered(const char* form, unsigned first, unsigned count) {
    Names names;
    for (unsigned number = first; number < first + count; ++number) {
        char name[64];
        // snprintf cuts a name to 63 characters and a NUL; the forms used below stay far under
        // that.
        std::snprintf(name, sizeof name, form, number);
        names.emplace_back(name);
    }
    return names;
}

// The head is taken by value, so the caller's list stays unchanged and the copy becomes the
// result.
Names operator+(Names head, const Names& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

enum class Bus { kNone, kPxiTrig };

// Builds the terminal table one group of rows at a time; the texts live as long as the table.
class TerminalTableBuilder {
public:
    // Rows named `names`, ids counting up from `firstId`; on the trigger bus, lines count up from 0;
    // aliases of `canonical` (in step) when it is not empty.
    TerminalTableBuilder& add(const Names& names, std::uint32_t firstId, const char* visibility,
                              Bus bus = Bus::kNone, const Names& canonical = {}) {
        for (std::size_t i = 0; i < names.size(); ++i) {
            const bool onBus = bus == Bus::kPxiTrig;
            const char* name = keep(names[i]);
            rows_.push_back({
                .name = name,
                .id = firstId + static_cast<std::uint32_t>(i),
                .isExternal = onBus,
                .isOwned = !onBus,
                .visibility = visibility,
                .busType = onBus ? "PXI_Trig" : nullptr,
                .busLine = onBus ? static_cast<std::uint32_t>(i) : kNoBusLine,
                .busName = nullptr,
                .isAlias = !canonical.empty(),
                .canonicalName = canonical.empty() ? name : keep(canonical.at(i)),
                .isMaskedOut = false,
            });
        }
        return *this;
    }

    const std::vector<TerminalInfo>& rows() const { return rows_; }

private:
    // Adding to the end of a deque never moves its elements, so the pointers already stored in
    // rows stay valid. In a vector of strings, growth could move short texts and leave those
    // pointers dangling.
    const char* keep(const std::string& text) { return texts_.emplace_back(text).c_str(); }

    std::deque<std::string> texts_;
    std::vector<TerminalInfo> rows_;
};

// Made once and never destroyed: a call still running while the process exits reads the table whole.
const TerminalTableBuilder& velmarTerminals() {
    // The builder leaves the lambda by move or in place, which keeps the strings where the rows
    // point. A copy would leave its rows pointing into the destroyed original.
    static const TerminalTableBuilder& table = *new TerminalTableBuilder([] {
        constexpr const char* kPublic = "public";
        constexpr const char* kPrivate = "private";
        constexpr const char* kAdvanced = "advanced";
        const Names pfi = numbered("PFI%u", 0, 2);
        const Names aux = numbered("AUX0/PFI%u", 0, 8);
        const Names trig = numbered("PXI_Trig%u", 0, 8);
        const Names appSrc = numbered("AppSrc%u", 0, 24);
        // Takes a slice of the AppSrc names: (16, 8) gives AppSrc16 to AppSrc23.
        const auto appSources = [&](unsigned first, unsigned count) {
            return Names(appSrc.begin() + first, appSrc.begin() + first + count);
        };
        const Names events = {"ReadyForStartEvent", "DoneEvent", "StartTrigger", "StartedEvent"};
        const auto perChannel = [&](const char* channel) {
            Names names;
            for (const std::string& event : events)
                names.push_back(channel + event);
            return names;
        };
        TerminalTableBuilder builder;
        // Ids run on from group to group up to 287, but the last two groups reuse earlier ones:
        // SYNB0 shares id 12 with PXI_Trig0, and PFI2 shares id 6 with AUX0/PFI2. A search by id
        // that takes the first match in table order finds the earlier name, so these groups must
        // stay last.
        builder.add({"FLOAT"}, 1, kPrivate)
            .add(pfi, 2, kPublic)
            .add(aux, 4, kPublic)
            .add(trig, 12, kPublic, Bus::kPxiTrig)
            .add({"SyncPulseImported", "Clock10Pulse", "LockstepClock", "SyncClkExported"}, 20, kPublic)
            .add(numbered("GpioSrc%u", 0, 10), 24, kPrivate, Bus::kNone, pfi + aux)
            .add(numbered("GpioSrc%u", 10, 8), 34, kPrivate, Bus::kPxiTrig, trig)
            .add(numbered("GpioSrc%u", 18, 14), 42, kPrivate)
            .add(numbered("GpioDest%u", 0, 2), 56, kPrivate)
            .add(numbered("GpioDest%u", 2, 8), 58, kPrivate, Bus::kNone, aux)
            .add(numbered("GpioDest%u", 10, 8), 66, kPrivate, Bus::kPxiTrig, trig)
            .add(numbered("GpioDest%u", 18, 14), 74, kPrivate)
            .add(numbered("HighResGpioSrc%u", 0, 32), 88, kPrivate)
            .add(numbered("HighResGpioDest%u", 0, 2), 120, kPrivate, Bus::kNone, pfi)
            .add(numbered("HighResGpioDest%u", 2, 30), 122, kPrivate)
            .add(appSrc, 152, kPrivate)
            .add(numbered("AppSrc%u", 24, 3), 176, kPrivate, Bus::kNone,
                 {"Clock10Pulse", "LockstepClock", "SyncClkExported"})
            .add(numbered("AppSrc%u", 27, 19), 179, kPrivate)
            .add(numbered("AppDest%u", 0, 10), 198, kPrivate, Bus::kNone,
                 Names{"AppSrc2", "AppSrc6"} + appSources(16, 8))
            .add({"AppDest10"}, 208, kPrivate, Bus::kNone, {"SyncPulseImported"})
            .add(numbered("AppDest%u", 11, 21), 209, kPrivate)
            .add(numbered("GpioInputToAppDest%u", 0, 32), 230, kPrivate)
            .add({"Low", "High"}, 262, kAdvanced)
            .add(perChannel("0/"), 264, kPublic, Bus::kNone, appSources(0, 4))
            .add(numbered("0/Marker%uEvent", 0, 4), 268, kPublic, Bus::kNone, appSources(8, 4))
            .add(numbered("0/ScriptTrigger%u", 0, 4), 272, kPublic, Bus::kNone, appSources(16, 4))
            .add(perChannel("1/"), 276, kPublic, Bus::kNone, appSources(4, 4))
            .add(numbered("1/Marker%uEvent", 0, 4), 280, kPublic, Bus::kNone, appSources(12, 4))
            .add(numbered("1/ScriptTrigger%u", 0, 4), 284, kPublic, Bus::kNone, appSources(20, 4))
            .add(numbered("SYNB%u", 0, 8), 12, kPrivate, Bus::kPxiTrig, trig)
            .add(numbered("PFI%u", 2, 6), 6, kPrivate, Bus::kNone, numbered("AUX0/PFI%u", 2, 6));
        return builder;
    }());
    return table;
}

// The library registers its boards' topography when it is loaded.
[[maybe_unused]] const bool velmarTopographyRegistered = registerTopography(velmarTriggerRouting());

}  // namespace

// Stores the address, not a copy, and returns false when the list is full. Names are not compared,
// so with two topographies of the same name a lookup finds the one registered first.
bool registerTopography(const TopographyInfo& topography) {
    Registry& table = registry();
    std::lock_guard lock(table.mutex);
    if (table.count == kMaxTopographies)
        return false;
    table.topographies[table.count++] = &topography;
    return true;
}

const TopographyInfo& findTopography(const char* name) {
    {
        Registry& table = registry();
        std::lock_guard lock(table.mutex);
        // A null name skips the loop and ends in the same error as an unknown one.
        for (std::size_t i = 0; i < table.count && name; ++i) {
            if (std::string_view(table.topographies[i]->name) == name)
                return *table.topographies[i];
        }
    }
    qxerr::Exception failure;
    // The debug text with the requested name is added only if setting the code succeeded. The lock
    // is already released here, so building the exception does not hold up other callers.
    if (qxerr::Status::setCodeWithConstant(failure.status(), qxerr::catalogue::qxpalerr_badSelector.code,
                                           QXERR_ENTRY_SITE(qxerr::catalogue::qxpalerr_badSelector))) {
        const std::string debug = std::string("Topography not found: ") + (name ? name : "");
        qxdynlib::DebugSection(failure.status()).addString("qxark_debug", debug.c_str());
    }
    throw failure;
}

const TopographyInfo& velmarTriggerRouting() {
    // The row pointer stays valid because the table is neither changed nor destroyed once built.
    // Each call returns the same object, whose address the registry keeps.
    static const TopographyInfo topography{"velmarTriggerRouting", velmarTerminals().rows().size(),
                                           velmarTerminals().rows().data()};
    return topography;
}

}  // namespace qxark
