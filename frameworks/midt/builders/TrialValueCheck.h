#pragma once

#include <algorithm>
#include <limits>
#include <span>
#include <string>
#include <type_traits>

#include "frameworks/atat/attributes/AttributeElaboration.h"

namespace qxVelmarQXFgenPlugin {

// A builder that refuses values of the attributes it reads by a function of the session's desired values
// and the board's constants alone, a function its resolve calls too. A check of a trial value runs that
// function and nothing else of the builder: it resolves nothing and writes nothing, so the session is as
// before it; and the numbers agree with the next commit's by construction.
//
// Thread: that of the tree.
class TrialValueCheck {
public:
    virtual ~TrialValueCheck() = default;

    // Refuses `trial` as the value of `attribute` as the builder's next resolve would, with its code and
    // text, every other attribute at its desired value; a refusal met while computing the limits (another
    // attribute's pending value the limits need) is raised as it is. Returns when the builder would take
    // the value or does not check `attribute`. A check of the value runs the named checks below too.
    virtual void checkTrial(const AttributeIdentity&, double) const {}
    // The same for a text attribute's trial; a builder that checks no text takes every one.
    virtual void checkTextTrial(const AttributeIdentity&, const std::string&) const {}
    // The refusals of a limit that ties the attributes one write reaches to one another (the same attribute
    // on the several channels a channel string names): `trial` as the value of each of `attributes` at once,
    // the others at their desired values. checkTrial, run on each alone, leaves these out.
    virtual void checkTrialOnEach(std::span<const AttributeIdentity>, double) const {}

    // The part of the builder's refusals that holds whatever the other attributes hold: a value looked up
    // among what the session holds (a waveform by its handle or its name), one outside the constants of this
    // board's model, one other than the default an attribute is kept at. A set of the attribute runs it
    // before it stores the value: such a value is never taken, and every read of the session, which
    // resolves the builder, would answer the refusal while it was pending.
    virtual void checkNamedTrial(const AttributeIdentity&, double) const {}
    virtual void checkNamedTextTrial(const AttributeIdentity&, const std::string&) const {}
};

// Whether the accessor reads `attribute`.
template <typename Accessor>
bool reads(const Accessor& accessor, const AttributeIdentity& attribute) {
    const AttributeIdentity own = identityOf(accessor.getAttribute());
    return own.id == attribute.id && own.channelName == attribute.channelName;
}

// A trial as a value of an attribute of type T: an int attribute is checked only with int values, and a
// trial beyond them stands at the nearest one.
template <typename T>
T trialAs(double trial) {
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>)
        return static_cast<T>(std::clamp(trial, static_cast<double>(std::numeric_limits<T>::lowest()),
                                         static_cast<double>(std::numeric_limits<T>::max())));
    else
        return static_cast<T>(trial);
}

}  // namespace qxVelmarQXFgenPlugin
