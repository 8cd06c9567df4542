/*
 * Implements each catalogue operation by returning the address of a policy object stored inside
 * the catalogue. Policies of one behaviour sit in a PolicySet, which derives from one slot per
 * value type, and get<T>() selects the slot at compile time; the single live getter is a plain
 * member. An operation therefore allocates nothing, does not return null and touches neither the
 * state machine nor the companion, which on-the-fly policies reach only when an attribute runs
 * their hooks. A new value type needs three matching edits: the pure operation, its override and
 * an entry in the set's type list.
 */
#pragma once

#include <string>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "frameworks/amiss/sessionState/SmartSessionStateTransition.h"
#include "frameworks/atat/attributes/NotGettable.h"
#include "frameworks/atat/attributes/NotSettable.h"
#include "frameworks/attributeKinds/GettersAndSetters.h"
#include "frameworks/attributeKinds/OnTheFlyAttributeExpertInterface.h"
#include "frameworks/attributeKinds/OnTheFlyGetter.h"
#include "frameworks/attributeKinds/OnTheFlySetter.h"
#include "frameworks/attributeKinds/PolicySet.h"
#include "frameworks/attributeKinds/SmartStateGetter.h"
#include "frameworks/attributeKinds/SmartStateSetter.h"

namespace qxVelmarQXFgenPlugin {

// The catalogue of one session, wired to its state machine and its on-the-fly companion, with the fixed
// codes: 0xBFFA2001 for a change while the board runs, 0xBFFA000D for a user set of a read-only attribute,
// 0xBFFA0012 for an unsupported attribute. It holds every policy object by value.
//
// Built by the expert before its first attribute and destroyed after its last; the state machine and the
// companion are not owned and must outlive it. Thread: as GettersAndSetters.
class SmartSessionGettersAndSetters : public virtual GettersAndSetters {
public:
    // PolicySet takes its arguments by reference, so these constants need storage. A static
    // constexpr data member is implicitly inline since C++17 and has it without a separate
    // definition.
    static constexpr std::int32_t kErrorDeviceIsRunning = qxerr::catalogue::kErrorDeviceIsRunning.code;
    static constexpr std::int32_t kErrorReadOnly = qxerr::catalogue::ERR_ATTR_NOT_WRITABLE.code;
    static constexpr std::int32_t kErrorUnsupported = qxerr::catalogue::ERR_ATTRIBUTE_NOT_SUPPORTED.code;

    // Both references end up inside the on-the-fly policies, which keep them for the life of the
    // catalogue and use them in every hook that has work to do.
    SmartSessionGettersAndSetters(amiss::SmartSessionStateTransition& stateMachine,
                                  OnTheFlyAttributeExpertInterface& onTheFlyExpert);
    // Attributes hold addresses of policies inside this very object. A copy would contain
    // different policy objects, and attributes built from the two would no longer share them.
    SmartSessionGettersAndSetters(const SmartSessionGettersAndSetters&) = delete;
    SmartSessionGettersAndSetters& operator=(const SmartSessionGettersAndSetters&) = delete;
    // Virtual here although the interface's destructor is not, so a further derived catalogue can
    // be deleted through a pointer to this class.
    virtual ~SmartSessionGettersAndSetters();

    // For double, get<double>() casts the set to its PolicySlot<SmartStateGetter<double>> base and
    // returns the policy in it; the address then converts to atat::Getter<double>*. The other
    // overrides backed by a set follow the same path with their own type.
    atat::Getter<double>* smartStateGetterDouble() override { return &smartStateGetters_.get<double>(); }
    atat::Getter<int>* smartStateGetterInt() override { return &smartStateGetters_.get<int>(); }
    atat::Getter<unsigned int>* smartStateGetterUInt() override {
        return &smartStateGetters_.get<unsigned int>();
    }
    // long and unsigned long are types distinct from int and unsigned int, so each has its own
    // slot even on a platform where the widths agree.
    atat::Getter<long>* smartStateGetterLong() override { return &smartStateGetters_.get<long>(); }
    atat::Getter<unsigned long>* smartStateGetterULong() override {
        return &smartStateGetters_.get<unsigned long>();
    }
    atat::Getter<bool>* smartStateGetterBool() override { return &smartStateGetters_.get<bool>(); }
    atat::Getter<std::string>* smartStateGetterString() override {
        return &smartStateGetters_.get<std::string>();
    }
    atat::Getter<AnalogPath>* smartStateGetterAnalogPath() override {
        return &smartStateGetters_.get<AnalogPath>();
    }
    // Has no smart-state setter counterpart: smartStateSetters_ does not list this type, and
    // asking that set for it would fail to compile.
    atat::Getter<TerminalConfiguration>* smartStateGetterTerminalConfiguration() override {
        return &smartStateGetters_.get<TerminalConfiguration>();
    }
    atat::Getter<IdleBehavior>* smartStateGetterIdleBehavior() override {
        return &smartStateGetters_.get<IdleBehavior>();
    }
    atat::Getter<WfmType>* smartStateGetterWfmType() override { return &smartStateGetters_.get<WfmType>(); }
    atat::Getter<TriggerMode>* smartStateGetterTriggerMode() override {
        return &smartStateGetters_.get<TriggerMode>();
    }
    atat::Getter<TriggerType>* smartStateGetterTriggerType() override {
        return &smartStateGetters_.get<TriggerType>();
    }
    // TriggerEdge is the one enum that also has unsupported policies, so this getter must not be
    // confused with unsupportedGetterTriggerEdge, which has the same return type.
    atat::Getter<TriggerEdge>* smartStateGetterTriggerEdge() override {
        return &smartStateGetters_.get<TriggerEdge>();
    }
    atat::Getter<OutputMode>* smartStateGetterOutputMode() override {
        return &smartStateGetters_.get<OutputMode>();
    }
    atat::Getter<SampleClockMode>* smartStateGetterSampleClockMode() override {
        return &smartStateGetters_.get<SampleClockMode>();
    }
    atat::Getter<WaitBehavior>* smartStateGetterWaitBehavior() override {
        return &smartStateGetters_.get<WaitBehavior>();
    }

    // These setters carry kErrorDeviceIsRunning, so a change while the board runs is refused. The
    // on-the-fly setters take no such code and offer the change to the companion instead.
    atat::Setter<double>* smartStateSetterDouble() override { return &smartStateSetters_.get<double>(); }
    atat::Setter<int>* smartStateSetterInt() override { return &smartStateSetters_.get<int>(); }
    atat::Setter<unsigned int>* smartStateSetterUInt() override {
        return &smartStateSetters_.get<unsigned int>();
    }
    atat::Setter<long>* smartStateSetterLong() override { return &smartStateSetters_.get<long>(); }
    atat::Setter<unsigned long>* smartStateSetterULong() override {
        return &smartStateSetters_.get<unsigned long>();
    }
    atat::Setter<bool>* smartStateSetterBool() override { return &smartStateSetters_.get<bool>(); }
    atat::Setter<std::string>* smartStateSetterString() override {
        return &smartStateSetters_.get<std::string>();
    }
    atat::Setter<AnalogPath>* smartStateSetterAnalogPath() override {
        return &smartStateSetters_.get<AnalogPath>();
    }
    atat::Setter<IdleBehavior>* smartStateSetterIdleBehavior() override {
        return &smartStateSetters_.get<IdleBehavior>();
    }
    atat::Setter<WaitBehavior>* smartStateSetterWaitBehavior() override {
        return &smartStateSetters_.get<WaitBehavior>();
    }
    atat::Setter<TriggerMode>* smartStateSetterTriggerMode() override {
        return &smartStateSetters_.get<TriggerMode>();
    }
    atat::Setter<TriggerType>* smartStateSetterTriggerType() override {
        return &smartStateSetters_.get<TriggerType>();
    }
    atat::Setter<OutputMode>* smartStateSetterOutputMode() override {
        return &smartStateSetters_.get<OutputMode>();
    }
    atat::Setter<SampleClockMode>* smartStateSetterSampleClockMode() override {
        return &smartStateSetters_.get<SampleClockMode>();
    }
    atat::Setter<TriggerEdge>* smartStateSetterTriggerEdge() override {
        return &smartStateSetters_.get<TriggerEdge>();
    }
    atat::Setter<WfmType>* smartStateSetterWfmType() override { return &smartStateSetters_.get<WfmType>(); }

    // Same policy template as the unsupported setters, but from the set built with kErrorReadOnly.
    // Returning a slot of the other set would compile just as well and raise the wrong code.
    atat::Setter<bool>* readOnlySetterBool() override { return &readOnlySetters_.get<bool>(); }
    atat::Setter<double>* readOnlySetterDouble() override { return &readOnlySetters_.get<double>(); }
    atat::Setter<unsigned int>* readOnlySetterUInt() override {
        return &readOnlySetters_.get<unsigned int>();
    }
    atat::Setter<int>* readOnlySetterInt() override { return &readOnlySetters_.get<int>(); }
    atat::Setter<unsigned long>* readOnlySetterULong() override {
        return &readOnlySetters_.get<unsigned long>();
    }
    atat::Setter<long>* readOnlySetterLong() override { return &readOnlySetters_.get<long>(); }
    atat::Setter<std::string>* readOnlySetterString() override {
        return &readOnlySetters_.get<std::string>();
    }

    // The type alone does not tell this from the smart-state getter, as both are returned as
    // atat::Getter<double>*. The set named in the body decides the behaviour, and the compiler
    // cannot catch a mix-up.
    atat::Getter<double>* unsupportedGetterDouble() override { return &unsupportedGetters_.get<double>(); }
    atat::Getter<int>* unsupportedGetterInt() override { return &unsupportedGetters_.get<int>(); }
    atat::Getter<unsigned int>* unsupportedGetterUInt() override {
        return &unsupportedGetters_.get<unsigned int>();
    }
    atat::Getter<long>* unsupportedGetterLong() override { return &unsupportedGetters_.get<long>(); }
    atat::Getter<unsigned long>* unsupportedGetterULong() override {
        return &unsupportedGetters_.get<unsigned long>();
    }
    atat::Getter<bool>* unsupportedGetterBool() override { return &unsupportedGetters_.get<bool>(); }
    atat::Getter<std::string>* unsupportedGetterString() override {
        return &unsupportedGetters_.get<std::string>();
    }
    atat::Getter<TriggerEdge>* unsupportedGetterTriggerEdge() override {
        return &unsupportedGetters_.get<TriggerEdge>();
    }

    // For a double attribute, this policy carries 0xBFFA0012 while readOnlySetterDouble() returns
    // one carrying 0xBFFA000D; they are two objects of the same class, NotSettable<double>.
    atat::Setter<double>* unsupportedSetterDouble() override { return &unsupportedSetters_.get<double>(); }
    atat::Setter<int>* unsupportedSetterInt() override { return &unsupportedSetters_.get<int>(); }
    atat::Setter<unsigned int>* unsupportedSetterUInt() override {
        return &unsupportedSetters_.get<unsigned int>();
    }
    atat::Setter<long>* unsupportedSetterLong() override { return &unsupportedSetters_.get<long>(); }
    atat::Setter<unsigned long>* unsupportedSetterULong() override {
        return &unsupportedSetters_.get<unsigned long>();
    }
    atat::Setter<bool>* unsupportedSetterBool() override { return &unsupportedSetters_.get<bool>(); }
    atat::Setter<std::string>* unsupportedSetterString() override {
        return &unsupportedSetters_.get<std::string>();
    }
    atat::Setter<TriggerEdge>* unsupportedSetterTriggerEdge() override {
        return &unsupportedSetters_.get<TriggerEdge>();
    }

    // A read through this policy first calls verify() if the session is configuring, then replaces
    // the coerced value with the companion's live one. It can therefore move the session's state,
    // not just report a number.
    atat::Getter<int>* onTheFlyGetterInt() override { return &onTheFlyGetterInt_; }

    // Example for a dirty double: in kGenerating the policy calls applyWhileGenerating() with the
    // attribute's id and name; in any other state it calls unverify(). If the write left the
    // attribute clean, it does neither.
    atat::Setter<double>* onTheFlySetterDouble() override { return &onTheFlySetters_.get<double>(); }
    atat::Setter<int>* onTheFlySetterInt() override { return &onTheFlySetters_.get<int>(); }
    atat::Setter<unsigned int>* onTheFlySetterUInt() override {
        return &onTheFlySetters_.get<unsigned int>();
    }
    atat::Setter<bool>* onTheFlySetterBool() override { return &onTheFlySetters_.get<bool>(); }
    atat::Setter<std::string>* onTheFlySetterString() override {
        return &onTheFlySetters_.get<std::string>();
    }
    atat::Setter<WfmType>* onTheFlySetterWfmType() override { return &onTheFlySetters_.get<WfmType>(); }
    // The only setter this catalogue offers for TerminalConfiguration, so a change to such an
    // attribute goes to the companion while generating.
    atat::Setter<TerminalConfiguration>* onTheFlySetterTerminalConfiguration() override {
        return &onTheFlySetters_.get<TerminalConfiguration>();
    }
    atat::Setter<TriggerEdge>* onTheFlySetterTriggerEdge() override {
        return &onTheFlySetters_.get<TriggerEdge>();
    }

private:
    // The type list must cover every smart-state getter override above. A type absent from it
    // makes get<T>() ill-formed, and one listed twice is an error because a class cannot name the
    // same direct base twice. The order does not affect lookup, which goes by type.
    detail::PolicySet<amiss::SmartStateGetter, double, int, unsigned int, long, unsigned long, bool,
                      std::string, AnalogPath, TerminalConfiguration, IdleBehavior, WfmType, TriggerMode,
                      TriggerType, TriggerEdge, OutputMode, SampleClockMode, WaitBehavior>
        smartStateGetters_;
    // Like the getters' list but without TerminalConfiguration. The set is built from the error
    // code first and the state machine second, and each slot receives both.
    detail::PolicySet<amiss::SmartStateSetter, double, int, unsigned int, long, unsigned long, bool,
                      std::string, AnalogPath, IdleBehavior, WaitBehavior, TriggerMode, TriggerType,
                      OutputMode, SampleClockMode, TriggerEdge, WfmType>
        smartStateSetters_;
    // Kept apart from unsupportedSetters_ although both use NotSettable: the code is fixed at
    // construction, so one object cannot serve both refusals.
    detail::PolicySet<atat::NotSettable, bool, double, unsigned int, int, unsigned long, long, std::string>
        readOnlySetters_;
    // Built from an error code alone. Unlike the smart-state and on-the-fly policies, these are
    // given no state machine, so the session's state plays no part in the refusal.
    detail::PolicySet<atat::NotGettable, double, int, unsigned int, long, unsigned long, bool, std::string,
                      TriggerEdge>
        unsupportedGetters_;
    detail::PolicySet<atat::NotSettable, double, int, unsigned int, long, unsigned long, bool, std::string,
                      TriggerEdge>
        unsupportedSetters_;
    // A plain member rather than a set, since int is the only value type read live. The
    // companion's std::int32_t result is cast to int before it is stored in the attribute.
    OnTheFlyGetter<int> onTheFlyGetterInt_;
    // One setter per type serves every on-the-fly attribute of that type. That works because
    // OnTheFlySetter keeps only its wiring and receives the attribute as an argument of each hook;
    // a per-attribute field in it would be shared by all of them.
    detail::PolicySet<OnTheFlySetter, double, int, unsigned int, bool, std::string, WfmType,
                      TerminalConfiguration, TriggerEdge>
        onTheFlySetters_;
};

}  // namespace qxVelmarQXFgenPlugin
