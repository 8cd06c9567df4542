#pragma once

#include <string>

#include "platform/ivi/IviTypes.h"
#include "platform/ivi/detail/Value.h"

namespace iviengine {

struct Session;

// Who a callback is called for: the session, the coerced instance name and the attribute.
struct CallbackContext {
    Session& session;
    const std::string& instance;
    ViAttr id;
};

// Calls a stored callback of an attribute's type with the values converted from and to Value.
struct TypeOps {
    ViStatus (*read)(ViAddr callback, const CallbackContext& context, Value& value);
    ViStatus (*write)(ViAddr callback, const CallbackContext& context, const Value& value);
    ViStatus (*check)(ViAddr callback, const CallbackContext& context, const Value& value);
    ViStatus (*coerce)(ViAddr callback, const CallbackContext& context, const Value& value, Value& coerced);
    ViStatus (*compare)(ViAddr callback, const CallbackContext& context, const Value& newValue,
                        const Value& cacheValue, ViInt32& result);
};

const TypeOps& typeOps(ViInt32 type);

template <class Callback>
ViAddr callbackAddress(Callback callback) {
    return reinterpret_cast<ViAddr>(callback);
}

}  // namespace iviengine
