#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/ivi/IviTypes.h"
#include "platform/ivi/detail/Attribute.h"
#include "platform/ivi/detail/Session.h"
#include "platform/ivi/detail/Value.h"

namespace iviengine {

// The attribute machinery of the engine: the set, get, check, coerce and reset pipelines in the standard
// order, with their callbacks. Every function runs under the session lock; callbacks are called with it held.

// The attribute for a call of a typed function: unknown, other type or not supported are refused.
ViStatus findTyped(Session& session, ViAttr id, ViInt32 type, std::shared_ptr<Attribute>& attribute);
ViStatus findAttribute(Session& session, ViAttr id, std::shared_ptr<Attribute>& attribute);
// The coerced instance name of a channel or repeated-capability name for an attribute ("" session-wide).
ViStatus resolveInstance(Session& session, const Attribute& attribute, ViConstString channelName,
                         std::string& instance);

ViStatus setAttribute(Session& session, ViConstString channelName, ViAttr id, ViInt32 optionFlags,
                      ViInt32 type, const Value& value);
ViStatus checkAttribute(Session& session, ViConstString channelName, ViAttr id, ViInt32 optionFlags,
                        ViInt32 type, const Value& value);
ViStatus getAttribute(Session& session, ViConstString channelName, ViAttr id, ViInt32 optionFlags,
                      ViInt32 type, Value& value);
ViStatus coerceAttributeValue(Session& session, ViConstString channelName, ViAttr id, ViInt32 type,
                              const Value& value, Value& coerced);
ViStatus resetAttribute(Session& session, ViConstString channelName, ViAttr id);
ViStatus invalidateAttribute(Session& session, ViConstString channelName, ViAttr id);
void invalidateAllAttributes(Session& session);

// True when the engine itself holds the attribute's value (no callbacks, or simulating without them).
bool engineHoldsValue(Session& session, const Attribute& attribute);
bool usesCache(Session& session, const Attribute& attribute);

// Ivi_SetValInStringCallback: the result of the innermost string callback of that attribute.
ViStatus handStringToEngine(Session& session, ViAttr id, std::string_view value);

// The range table of an attribute on an instance: its range-table callback's, else the stored one.
ViStatus rangeTableOf(Session& session, const Attribute& attribute, const std::string& instance,
                      IviRangeTablePtr& table);

}  // namespace iviengine
