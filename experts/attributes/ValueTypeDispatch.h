/*
 * Turns a value type known only at run time into a C++ type known at compile time, by calling a
 * generic visitor with an empty tag that carries the type. For kDouble the visitor receives
 * std::type_identity<double> and can deduce T = double from it. The visitor is instantiated for
 * every case, so it must compile for numbers, text and enumerations alike and return the same type
 * for each.
 */
#pragma once

#include <string>
#include <type_traits>

#include "experts/attributes/AttributeRow.h"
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

// Calls visit(std::type_identity<T>{}) with the C++ type of `type`.
template <typename Visit>
auto visitValueType(ValueType type, Visit&& visit) {
    // There is no default label, so a compiler that checks switches over enumerations can report a
    // new enumerator that lacks a case.
    switch (type) {
        case ValueType::kInt32:
            return visit(std::type_identity<int>{});
        case ValueType::kUInt32:
            return visit(std::type_identity<unsigned int>{});
        // The tag is long, not long long: these are distinct types even where both have 64 bits,
        // and templates instantiated for them are unrelated.
        case ValueType::kInt64:
            return visit(std::type_identity<long>{});
        case ValueType::kUInt64:
            return visit(std::type_identity<unsigned long>{});
        case ValueType::kBool:
            return visit(std::type_identity<bool>{});
        case ValueType::kDouble:
            return visit(std::type_identity<double>{});
        case ValueType::kString:
            return visit(std::type_identity<std::string>{});
        case ValueType::kAnalogPath:
            return visit(std::type_identity<AnalogPath>{});
        case ValueType::kIdleBehavior:
            return visit(std::type_identity<IdleBehavior>{});
        case ValueType::kOutputMode:
            return visit(std::type_identity<OutputMode>{});
        case ValueType::kSampleClockMode:
            return visit(std::type_identity<SampleClockMode>{});
        case ValueType::kTerminalConfiguration:
            return visit(std::type_identity<TerminalConfiguration>{});
        case ValueType::kTriggerEdge:
            return visit(std::type_identity<TriggerEdge>{});
        case ValueType::kTriggerMode:
            return visit(std::type_identity<TriggerMode>{});
        case ValueType::kTriggerType:
            return visit(std::type_identity<TriggerType>{});
        case ValueType::kWaitBehavior:
            return visit(std::type_identity<WaitBehavior>{});
        case ValueType::kWfmType:
            return visit(std::type_identity<WfmType>{});
    }
    // Gives the function a result on the path after the switch; its type must match the cases,
    // since the return type is deduced.
    return visit(std::type_identity<int>{});  // not reached: every enumerator is handled
}

}  // namespace qxVelmarQXFgenPlugin
