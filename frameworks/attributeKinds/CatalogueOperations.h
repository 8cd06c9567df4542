/*
 * Maps a value type to the member functions of GettersAndSetters that serve it, so that a template
 * can ask for a policy by one name whatever suffix the catalogue uses for the type. The constants
 * are pointers to members: nothing is called and no catalogue is bound until the caller applies
 * one to an object, with .* on a reference or ->* on a pointer such as
 * AttributeContext::catalogue. The primary template has no body, so a type without a
 * specialization stops the build where its members are used, as does a name that its
 * specialization lacks.
 */
#pragma once

#include <string>

#include "frameworks/attributeKinds/GettersAndSetters.h"

namespace qxVelmarQXFgenPlugin {

// The catalogue's operations by value type, for code that picks a policy for its T: for example
// (catalogue.*CatalogueOperations<T>::smartStateSetter)(). A type has only the operations the catalogue
// offers for it.
template <typename T>
struct CatalogueOperations;

// The parentheses around catalogue.*pointer are needed in a call, because the call operator binds
// tighter than .* does. Asking for onTheFlyGetter here does not compile: in this table int alone
// has it.
template <>
struct CatalogueOperations<double> {
    static constexpr auto smartStateGetter = &GettersAndSetters::smartStateGetterDouble;
    static constexpr auto smartStateSetter = &GettersAndSetters::smartStateSetterDouble;
    static constexpr auto readOnlySetter = &GettersAndSetters::readOnlySetterDouble;
    static constexpr auto unsupportedGetter = &GettersAndSetters::unsupportedGetterDouble;
    static constexpr auto unsupportedSetter = &GettersAndSetters::unsupportedSetterDouble;
    static constexpr auto onTheFlySetter = &GettersAndSetters::onTheFlySetterDouble;
};

// Has on-the-fly policies for both reading and setting. Each auto takes its type from the one
// function named, so these functions must stay without overloads: a second onTheFlyGetterInt would
// leave nothing definite to deduce.
template <>
struct CatalogueOperations<int> {
    static constexpr auto smartStateGetter = &GettersAndSetters::smartStateGetterInt;
    static constexpr auto smartStateSetter = &GettersAndSetters::smartStateSetterInt;
    static constexpr auto readOnlySetter = &GettersAndSetters::readOnlySetterInt;
    static constexpr auto unsupportedGetter = &GettersAndSetters::unsupportedGetterInt;
    static constexpr auto unsupportedSetter = &GettersAndSetters::unsupportedSetterInt;
    static constexpr auto onTheFlyGetter = &GettersAndSetters::onTheFlyGetterInt;
    static constexpr auto onTheFlySetter = &GettersAndSetters::onTheFlySetterInt;
};

// Template arguments match exactly, without conversion: unsigned int lands here and not in the int
// set, and so has no onTheFlyGetter.
template <>
struct CatalogueOperations<unsigned int> {
    static constexpr auto smartStateGetter = &GettersAndSetters::smartStateGetterUInt;
    static constexpr auto smartStateSetter = &GettersAndSetters::smartStateSetterUInt;
    static constexpr auto readOnlySetter = &GettersAndSetters::readOnlySetterUInt;
    static constexpr auto unsupportedGetter = &GettersAndSetters::unsupportedGetterUInt;
    static constexpr auto unsupportedSetter = &GettersAndSetters::unsupportedSetterUInt;
    static constexpr auto onTheFlySetter = &GettersAndSetters::onTheFlySetterUInt;
};

// long is a distinct type even where it is as wide as int, so it needs its own entry. It has no
// on-the-fly operation: a template that uses onTheFlySetter builds for int and fails for long.
template <>
struct CatalogueOperations<long> {
    static constexpr auto smartStateGetter = &GettersAndSetters::smartStateGetterLong;
    static constexpr auto smartStateSetter = &GettersAndSetters::smartStateSetterLong;
    static constexpr auto readOnlySetter = &GettersAndSetters::readOnlySetterLong;
    static constexpr auto unsupportedGetter = &GettersAndSetters::unsupportedGetterLong;
    static constexpr auto unsupportedSetter = &GettersAndSetters::unsupportedSetterLong;
};

// Same names as for long, so a template that builds with one set builds with the other.
template <>
struct CatalogueOperations<unsigned long> {
    static constexpr auto smartStateGetter = &GettersAndSetters::smartStateGetterULong;
    static constexpr auto smartStateSetter = &GettersAndSetters::smartStateSetterULong;
    static constexpr auto readOnlySetter = &GettersAndSetters::readOnlySetterULong;
    static constexpr auto unsupportedGetter = &GettersAndSetters::unsupportedGetterULong;
    static constexpr auto unsupportedSetter = &GettersAndSetters::unsupportedSetterULong;
};

// Offers the same six names as double, unsigned int and std::string, so one template using only
// those can serve all four.
template <>
struct CatalogueOperations<bool> {
    static constexpr auto smartStateGetter = &GettersAndSetters::smartStateGetterBool;
    static constexpr auto smartStateSetter = &GettersAndSetters::smartStateSetterBool;
    static constexpr auto readOnlySetter = &GettersAndSetters::readOnlySetterBool;
    static constexpr auto unsupportedGetter = &GettersAndSetters::unsupportedGetterBool;
    static constexpr auto unsupportedSetter = &GettersAndSetters::unsupportedSetterBool;
    static constexpr auto onTheFlySetter = &GettersAndSetters::onTheFlySetterBool;
};

template <>
struct CatalogueOperations<std::string> {
    static constexpr auto smartStateGetter = &GettersAndSetters::smartStateGetterString;
    static constexpr auto smartStateSetter = &GettersAndSetters::smartStateSetterString;
    static constexpr auto readOnlySetter = &GettersAndSetters::readOnlySetterString;
    static constexpr auto unsupportedGetter = &GettersAndSetters::unsupportedGetterString;
    static constexpr auto unsupportedSetter = &GettersAndSetters::unsupportedSetterString;
    static constexpr auto onTheFlySetter = &GettersAndSetters::onTheFlySetterString;
};

// Only the smart-state pair: a template that also names readOnlySetter or the unsupported policies
// does not build for this type.
template <>
struct CatalogueOperations<AnalogPath> {
    static constexpr auto smartStateGetter = &GettersAndSetters::smartStateGetterAnalogPath;
    static constexpr auto smartStateSetter = &GettersAndSetters::smartStateSetterAnalogPath;
};

// The one type here without smartStateSetter: its setter is the on-the-fly one, so a template that
// takes smartStateSetter for its T does not build for it.
template <>
struct CatalogueOperations<TerminalConfiguration> {
    static constexpr auto smartStateGetter = &GettersAndSetters::smartStateGetterTerminalConfiguration;
    static constexpr auto onTheFlySetter = &GettersAndSetters::onTheFlySetterTerminalConfiguration;
};

template <>
struct CatalogueOperations<IdleBehavior> {
    static constexpr auto smartStateGetter = &GettersAndSetters::smartStateGetterIdleBehavior;
    static constexpr auto smartStateSetter = &GettersAndSetters::smartStateSetterIdleBehavior;
};

// Offers two setters, so the calling code decides which one an attribute of this type gets.
template <>
struct CatalogueOperations<WfmType> {
    static constexpr auto smartStateGetter = &GettersAndSetters::smartStateGetterWfmType;
    static constexpr auto smartStateSetter = &GettersAndSetters::smartStateSetterWfmType;
    static constexpr auto onTheFlySetter = &GettersAndSetters::onTheFlySetterWfmType;
};

template <>
struct CatalogueOperations<TriggerMode> {
    static constexpr auto smartStateGetter = &GettersAndSetters::smartStateGetterTriggerMode;
    static constexpr auto smartStateSetter = &GettersAndSetters::smartStateSetterTriggerMode;
};

template <>
struct CatalogueOperations<TriggerType> {
    static constexpr auto smartStateGetter = &GettersAndSetters::smartStateGetterTriggerType;
    static constexpr auto smartStateSetter = &GettersAndSetters::smartStateSetterTriggerType;
};

// Has the unsupported pair but no readOnlySetter, unlike double or bool, where the three come
// together.
template <>
struct CatalogueOperations<TriggerEdge> {
    static constexpr auto smartStateGetter = &GettersAndSetters::smartStateGetterTriggerEdge;
    static constexpr auto smartStateSetter = &GettersAndSetters::smartStateSetterTriggerEdge;
    static constexpr auto unsupportedGetter = &GettersAndSetters::unsupportedGetterTriggerEdge;
    static constexpr auto unsupportedSetter = &GettersAndSetters::unsupportedSetterTriggerEdge;
    static constexpr auto onTheFlySetter = &GettersAndSetters::onTheFlySetterTriggerEdge;
};

template <>
struct CatalogueOperations<OutputMode> {
    static constexpr auto smartStateGetter = &GettersAndSetters::smartStateGetterOutputMode;
    static constexpr auto smartStateSetter = &GettersAndSetters::smartStateSetterOutputMode;
};

template <>
struct CatalogueOperations<SampleClockMode> {
    static constexpr auto smartStateGetter = &GettersAndSetters::smartStateGetterSampleClockMode;
    static constexpr auto smartStateSetter = &GettersAndSetters::smartStateSetterSampleClockMode;
};

// A further value type needs a specialization like this one, naming only functions that
// GettersAndSetters declares: each address is checked when the header is compiled, even if nobody
// uses the constant.
template <>
struct CatalogueOperations<WaitBehavior> {
    static constexpr auto smartStateGetter = &GettersAndSetters::smartStateGetterWaitBehavior;
    static constexpr auto smartStateSetter = &GettersAndSetters::smartStateSetterWaitBehavior;
};

}  // namespace qxVelmarQXFgenPlugin
