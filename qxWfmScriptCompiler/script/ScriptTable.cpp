/*
 * Keeps the user's and the driver's compiled scripts in two maps, with one record of which script
 * is loaded. Lookups that need an existing script go through findOrRaise, so an unknown name
 * raises the same error in each of them. The waveform queries walk a script's segments and their
 * fetches to find names in use or bindings that have gone. Removing or clearing scripts also
 * updates the loaded record, so it doesn't name a script just deleted.
 */
#include "qxWfmScriptCompiler/script/ScriptTable.h"

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/ErrorCodes.h"
#include "foundation/qxerr/Exception.h"

namespace qxwgen {
namespace {

// Visits the fetches in segment order, waits included, so a visitor that cares about waveforms has
// to skip the waits itself.
template <class Visit>
void forEachFetch(const ScriptEntry& entry, Visit&& visit) {
    for (const CompiledSegment& segment : entry.script.segments) {
        for (const CompiledFetch& fetch : segment.items)
            visit(fetch);
    }
}

}  // namespace

// Returns the iterator rather than the entry, so removeScript can erase at that position without a
// second search.
ScriptTable::Entries::const_iterator ScriptTable::findOrRaise(const std::string& name,
                                                              ScriptOrigin origin) const {
    const Entries& entries = entriesOf(origin);
    const auto found = entries.find(name);
    if (found == entries.end()) {
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorScriptNotInMem, [&](qxerr::ElaborationBuilder& builder) {
            builder.addUsageString("kUsageTypeScriptName", name);
        });
    }
    return found;
}

bool ScriptTable::isWaveformReferenced(const std::string& name) const {
    bool referenced = false;
    forEachScript([&](const std::string&, const std::shared_ptr<ScriptEntry>& entry) {
        forEachFetch(*entry, [&](const CompiledFetch& fetch) {
            // The visitors can't stop the walk, so after the first match the remaining fetches are
            // still visited but no longer compared.
            referenced = referenced || fetch.waveformName == name;
        });
    });
    return referenced;
}

bool ScriptTable::checkWaveformsPresent(const std::string& scriptName,
                                        std::vector<std::string>* missing) const {
    const ScriptEntry& entry = *findOrRaise(scriptName, ScriptOrigin::kUser)->second;
    // Clearing comes after the lookup, so an unknown script raises with the caller's list
    // untouched.
    if (missing)
        missing->clear();
    bool present = true;
    forEachFetch(entry, [&](const CompiledFetch& fetch) {
        // A wait has no waveform to lose. For the rest, an expired reference covers both a name
        // not yet bound and a waveform since deleted.
        if (fetch.isWait || !fetch.waveformRef.expired())
            return;
        present = false;
        if (missing)
            missing->push_back(fetch.waveformName);
    });
    return present;
}

std::size_t ScriptTable::getScriptCount() const {
    return entries_.size();
}

std::vector<std::string> ScriptTable::getScriptNames() const {
    std::vector<std::string> names;
    names.reserve(entries_.size());
    for (const auto& [name, entry] : entries_)
        names.push_back(name);
    return names;
}

// The visitor must not remove the entry it is handed or clear the table, as the loop still stands
// on that element.
void ScriptTable::forEachScript(const Visit& visit) const {
    for (const Entries* entries : {&entries_, &driverEntries_}) {
        for (const auto& [name, entry] : *entries)
            visit(name, entry);
    }
}

// The name is stored as given, without checking that the table holds such a script.
void ScriptTable::setLoadedScript(const std::string& name, ScriptOrigin origin) {
    loadedScriptName_ = name;
    loadedScriptOrigin_ = origin;
}

const std::string& ScriptTable::getLoadedScriptName() const {
    return loadedScriptName_;
}

bool ScriptTable::isLoadedScript(const std::string& name, ScriptOrigin origin) const {
    // The first test keeps an empty name from matching when nothing is loaded. Origin counts too,
    // as both maps may hold the same name.
    return !loadedScriptName_.empty() && origin == loadedScriptOrigin_ &&
           qxsstutf8::compareIgnoringCase(name, loadedScriptName_) == 0;
}

bool ScriptTable::containsScript(const std::string& name) const {
    return entries_.count(name) != 0;
}

// The entry must not be null: its own origin picks the map.
void ScriptTable::addScript(const std::string& name, std::shared_ptr<ScriptEntry> entry) {
    entry->downloaded = false;
    const auto [position, inserted] = entriesOf(entry->origin).try_emplace(name, entry);
    // On a duplicate, try_emplace leaves key and value alone, so the new pointer is put in here.
    // Holders of the old entry keep it alive.
    if (!inserted)
        position->second = std::move(entry);
}

void ScriptTable::removeScript(const std::string& name) {
    // An absent name raises here, before the loaded record is touched.
    entries_.erase(findOrRaise(name, ScriptOrigin::kUser));
    if (isLoadedScript(name, ScriptOrigin::kUser))
        loadedScriptName_.clear();
}

// The caller shares ownership, so the entry outlives its removal from the table.
std::shared_ptr<ScriptEntry> ScriptTable::getScriptEntry(const std::string& name, ScriptOrigin origin) const {
    return findOrRaise(name, origin)->second;
}

void ScriptTable::clearScripts() {
    entries_.clear();
    driverEntries_.clear();
    // The origin can stay, as an empty name alone means nothing is loaded.
    loadedScriptName_.clear();
}

}  // namespace qxwgen
