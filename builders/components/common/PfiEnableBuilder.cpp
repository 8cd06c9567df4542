/*
 * Works out whether a routing terminal of some channel names a PFI line and writes the answer as
 * one boolean. The constructor gathers an accessor for each searched field of each channel and
 * qualifies the PFI names with the device name once. resolve() passes each setting's text to
 * namesPfiTerminal(), which splits it at commas, and isPfiTerminal() compares each item with the
 * qualified names through the routing session. The search stops at the first match.
 */
#include "builders/components/common/PfiEnableBuilder.h"

#include <algorithm>
#include <array>
#include <utility>

#include "builders/utilities/StringTrimming.h"
#include "foundation/constants/TerminalNames.h"
#include "rocout/TerminalName.h"

namespace qxVelmarQXFgenPlugin {
namespace {

using TerminalField = midt::ReferenceNode<std::string> ChannelRoutingTerminalsNodes::*;

// The terminals that can name a PFI line, in the order they are searched.
constexpr std::array<TerminalField, 17> kSearchedTerminals = {
    &ChannelRoutingTerminalsNodes::startTriggerSourceTerminal,
    &ChannelRoutingTerminalsNodes::scriptTrigger0SourceTerminal,
    &ChannelRoutingTerminalsNodes::scriptTrigger1SourceTerminal,
    &ChannelRoutingTerminalsNodes::scriptTrigger2SourceTerminal,
    &ChannelRoutingTerminalsNodes::scriptTrigger3SourceTerminal,
    &ChannelRoutingTerminalsNodes::startTriggerOutputTerminals,
    &ChannelRoutingTerminalsNodes::scriptTrigger0OutputTerminals,
    &ChannelRoutingTerminalsNodes::scriptTrigger1OutputTerminals,
    &ChannelRoutingTerminalsNodes::scriptTrigger2OutputTerminals,
    &ChannelRoutingTerminalsNodes::scriptTrigger3OutputTerminals,
    &ChannelRoutingTerminalsNodes::marker0OutputTerminals,
    &ChannelRoutingTerminalsNodes::marker1OutputTerminals,
    &ChannelRoutingTerminalsNodes::marker2OutputTerminals,
    &ChannelRoutingTerminalsNodes::marker3OutputTerminals,
    &ChannelRoutingTerminalsNodes::readyForStartEventOutputTerminals,
    &ChannelRoutingTerminalsNodes::startedEventOutputTerminals,
    &ChannelRoutingTerminalsNodes::doneEventOutputTerminals,
};

// The parameter is a copy because the trim helpers change their argument in place.
std::string trimmed(std::string text) {
    trimRight(text);
    trimLeft(text);
    return text;
}

// Both the PFI names and the searched items pass through here, so the two sides are compared in
// the same form.
std::string qualified(const std::string& terminal, const std::string& deviceName) {
    return rocout::qualifyTerminalName(trimmed(terminal), deviceName);
}

using TerminalReaders = std::vector<std::unique_ptr<midt::CoercedReaderAccessor<std::string>>>;

TerminalReaders readersOf(midt::DependencyEnabledInterface& builder,
                          const PfiEnableBuilder::RoutingNodeTables& routingNodes) {
    // Accessors are added channel by channel, 17 for each, so two channels give 34.
    TerminalReaders readers;
    for (const auto& channel : routingNodes) {
        for (TerminalField field : kSearchedTerminals)
            readers.push_back(
                std::make_unique<midt::CoercedReaderAccessor<std::string>>(builder, (*channel).*field));
    }
    return readers;
}

std::vector<std::string> qualifiedPfiTerminals(const std::string& deviceName) {
    std::vector<std::string> names;
    for (const std::string& terminal : kPfiTerminals)
        names.push_back(qualified(terminal, deviceName));
    return names;
}

}  // namespace

// qualifiedPfiTerminals_ is computed from the member deviceName_, since the parameter has been
// moved from; deviceName_ must therefore stay declared before it in the class. The routing session
// is kept as a pointer and must outlive the builder.
PfiEnableBuilder::PfiEnableBuilder(midt::Dependency& parent, std::string deviceName,
                                   rocout::RoCoSessionInterface& routing,
                                   const RoutingNodeTables& routingNodes,
                                   midt::CoercedWriterRecruiterInterface<bool>& pfiPowerEnabled)
    : BuilderBase(parent, "TriggerSourceTerminal Builder"),
      deviceName_(std::move(deviceName)),
      routing_(&routing),
      terminals_(readersOf(getDependencyEnabled(), routingNodes)),
      pfiPowerEnabled_(getDependencyEnabled(), pfiPowerEnabled),
      qualifiedPfiTerminals_(qualifiedPfiTerminals(deviceName_)) {}

void PfiEnableBuilder::resolve() {
    bool found = false;
    for (const auto& terminals : terminals_) {
        found = namesPfiTerminal(terminals->get());
        if (found)
            break;
    }
    // Written after the loop so that false is stored too, which clears a true left by an earlier
    // pass.
    pfiPowerEnabled_.set(found);
}

// Empty items of the list are dropped; an item of blanks only is searched as the empty name.
bool PfiEnableBuilder::namesPfiTerminal(const std::string& terminals) const {
    std::size_t begin = 0;
    while (begin <= terminals.size()) {
        // find() returns npos when no comma remains; min() turns that into the end of the text, so
        // the last item needs no separate case.
        const std::size_t end = std::min(terminals.find(',', begin), terminals.size());
        if (end > begin) {
            // Trimming here lets the next line recognise an item of blanks as empty and leave it
            // unqualified.
            const std::string name = trimmed(terminals.substr(begin, end - begin));
            if (isPfiTerminal(name.empty() ? name : qualified(name, deviceName_)))
                return true;
        }
        // Steps over the comma. For "a,,b" begin takes the values 0, 2, 3 and then 5, which
        // exceeds the size of 4 and ends the loop; at 2 the item is empty and is skipped.
        begin = end + 1;
    }
    return false;
}

bool PfiEnableBuilder::isPfiTerminal(const std::string& name) const {
    for (const std::string& pfi : qualifiedPfiTerminals_) {
        // Validation comes first, and && keeps a name that fails it out of the comparison.
        // Equality is left to the routing session instead of a plain string comparison.
        if (routing_->validateTerminalURI(name.c_str()) &&
            routing_->areTerminalURIsEqual(name.c_str(), pfi.c_str()))
            return true;
    }
    return false;
}

}  // namespace qxVelmarQXFgenPlugin
