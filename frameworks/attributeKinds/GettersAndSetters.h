/*
 * Declares the lookup through which attributes find the shared policy objects that act around
 * their reads and writes. CataloguedAttribute calls one getter and one setter operation through
 * member function pointers during its construction and hands both results to its base class, so
 * the kind of attribute fixes the behaviour once. Kinds mix freely: an on-the-fly or read-only
 * attribute pairs the smart-state getter of its type with a different setter. A kind therefore
 * works only for value types that have both operations here.
 */
#pragma once

#include <string>

#include "frameworks/atat/attributes/Getter.h"
#include "frameworks/atat/attributes/Setter.h"
#include "frameworks/enums/AnalogPath.h"
#include "frameworks/enums/IdleBehavior.h"
#include "frameworks/enums/OutputMode.h"
#include "frameworks/enums/SampleClockMode.h"
#include "frameworks/enums/TerminalConfiguration.h"
#include "frameworks/enums/TriggerEdge.h"
#include "frameworks/enums/TriggerMode.h"
#include "frameworks/enums/TriggerType.h"
#include "frameworks/enums/WaitBehavior.h"
#include "frameworks/enums/WfmType.h"

namespace qxVelmarQXFgenPlugin {

// The getter and setter policies that the attributes of one session share: one object per kind of
// behaviour and value type. Each operation answers the same object every time, and no two operations share
// one. The attributes do not own the policies; the catalogue outlives them. The suffix names the value type
// (Long and ULong are 64-bit).
//
// Nobody deletes a catalogue through this interface. Thread: the caller of the session's attribute
// operations, and the session's construction.
class GettersAndSetters {
public:
    // CataloguedAttribute takes its getter from this group whatever its setter is, so a value type
    // needs an entry here before any attribute kind built on that class can carry it.
    virtual atat::Getter<double>* smartStateGetterDouble() = 0;
    virtual atat::Getter<int>* smartStateGetterInt() = 0;
    virtual atat::Getter<unsigned int>* smartStateGetterUInt() = 0;
    virtual atat::Getter<long>* smartStateGetterLong() = 0;
    virtual atat::Getter<unsigned long>* smartStateGetterULong() = 0;
    virtual atat::Getter<bool>* smartStateGetterBool() = 0;
    virtual atat::Getter<std::string>* smartStateGetterString() = 0;
    virtual atat::Getter<AnalogPath>* smartStateGetterAnalogPath() = 0;
    virtual atat::Getter<TerminalConfiguration>* smartStateGetterTerminalConfiguration() = 0;
    virtual atat::Getter<IdleBehavior>* smartStateGetterIdleBehavior() = 0;
    virtual atat::Getter<WfmType>* smartStateGetterWfmType() = 0;
    virtual atat::Getter<TriggerMode>* smartStateGetterTriggerMode() = 0;
    virtual atat::Getter<TriggerType>* smartStateGetterTriggerType() = 0;
    virtual atat::Getter<TriggerEdge>* smartStateGetterTriggerEdge() = 0;
    virtual atat::Getter<OutputMode>* smartStateGetterOutputMode() = 0;
    virtual atat::Getter<SampleClockMode>* smartStateGetterSampleClockMode() = 0;
    virtual atat::Getter<WaitBehavior>* smartStateGetterWaitBehavior() = 0;

    // The group matches the smart-state getters except for TerminalConfiguration, which has no
    // smart-state setter; its one setter in this interface is the on-the-fly one.
    virtual atat::Setter<double>* smartStateSetterDouble() = 0;
    virtual atat::Setter<int>* smartStateSetterInt() = 0;
    virtual atat::Setter<unsigned int>* smartStateSetterUInt() = 0;
    virtual atat::Setter<long>* smartStateSetterLong() = 0;
    virtual atat::Setter<unsigned long>* smartStateSetterULong() = 0;
    virtual atat::Setter<bool>* smartStateSetterBool() = 0;
    virtual atat::Setter<std::string>* smartStateSetterString() = 0;
    virtual atat::Setter<AnalogPath>* smartStateSetterAnalogPath() = 0;
    virtual atat::Setter<IdleBehavior>* smartStateSetterIdleBehavior() = 0;
    virtual atat::Setter<WaitBehavior>* smartStateSetterWaitBehavior() = 0;
    virtual atat::Setter<TriggerMode>* smartStateSetterTriggerMode() = 0;
    virtual atat::Setter<TriggerType>* smartStateSetterTriggerType() = 0;
    virtual atat::Setter<OutputMode>* smartStateSetterOutputMode() = 0;
    virtual atat::Setter<SampleClockMode>* smartStateSetterSampleClockMode() = 0;
    virtual atat::Setter<TriggerEdge>* smartStateSetterTriggerEdge() = 0;
    virtual atat::Setter<WfmType>* smartStateSetterWfmType() = 0;

    // Refusal concerns user sets only, so these are paired with a working getter. None of the enum
    // types has an entry, which limits read-only attributes to the plain value types and strings.
    virtual atat::Setter<bool>* readOnlySetterBool() = 0;
    virtual atat::Setter<double>* readOnlySetterDouble() = 0;
    virtual atat::Setter<unsigned int>* readOnlySetterUInt() = 0;
    virtual atat::Setter<int>* readOnlySetterInt() = 0;
    virtual atat::Setter<unsigned long>* readOnlySetterULong() = 0;
    virtual atat::Setter<long>* readOnlySetterLong() = 0;
    virtual atat::Setter<std::string>* readOnlySetterString() = 0;

    // Unlike a read-only attribute, an unsupported one has a refusing policy on both sides, so the
    // value types here are the same as those of the unsupported setters below.
    virtual atat::Getter<double>* unsupportedGetterDouble() = 0;
    virtual atat::Getter<int>* unsupportedGetterInt() = 0;
    virtual atat::Getter<unsigned int>* unsupportedGetterUInt() = 0;
    virtual atat::Getter<long>* unsupportedGetterLong() = 0;
    virtual atat::Getter<unsigned long>* unsupportedGetterULong() = 0;
    virtual atat::Getter<bool>* unsupportedGetterBool() = 0;
    virtual atat::Getter<std::string>* unsupportedGetterString() = 0;
    virtual atat::Getter<TriggerEdge>* unsupportedGetterTriggerEdge() = 0;

    virtual atat::Setter<double>* unsupportedSetterDouble() = 0;
    virtual atat::Setter<int>* unsupportedSetterInt() = 0;
    virtual atat::Setter<unsigned int>* unsupportedSetterUInt() = 0;
    virtual atat::Setter<long>* unsupportedSetterLong() = 0;
    virtual atat::Setter<unsigned long>* unsupportedSetterULong() = 0;
    virtual atat::Setter<bool>* unsupportedSetterBool() = 0;
    virtual atat::Setter<std::string>* unsupportedSetterString() = 0;
    virtual atat::Setter<TriggerEdge>* unsupportedSetterTriggerEdge() = 0;

    // The companion delivers a live value as a 32-bit signed integer, and int is the one type
    // offered for it. Other on-the-fly attributes read through their smart-state getter.
    virtual atat::Getter<int>* onTheFlyGetterInt() = 0;

    // Long and ULong have no entry, so OnTheFlyAttribute cannot be used with 64-bit integers
    // unless an operation is added here and in the implementing class.
    virtual atat::Setter<double>* onTheFlySetterDouble() = 0;
    virtual atat::Setter<int>* onTheFlySetterInt() = 0;
    virtual atat::Setter<unsigned int>* onTheFlySetterUInt() = 0;
    virtual atat::Setter<bool>* onTheFlySetterBool() = 0;
    virtual atat::Setter<std::string>* onTheFlySetterString() = 0;
    virtual atat::Setter<WfmType>* onTheFlySetterWfmType() = 0;
    virtual atat::Setter<TerminalConfiguration>* onTheFlySetterTerminalConfiguration() = 0;
    virtual atat::Setter<TriggerEdge>* onTheFlySetterTriggerEdge() = 0;

protected:
    // Protected and non-virtual: deleting through a GettersAndSetters pointer does not compile,
    // while a derived class can still run this destructor as part of its own.
    ~GettersAndSetters() = default;
};

}  // namespace qxVelmarQXFgenPlugin
