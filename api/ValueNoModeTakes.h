#pragma once

#include <cmath>
#include <type_traits>

#include "iviPlugin/session/ChannelNameExpansion.h"
#include "iviPlugin/session/Session.h"
#include "session/QXFgenSession.h"

namespace qxVelmarQXFgenPlugin {

// A real value outside every output mode's range of the attribute (below the least minimum or above the
// greatest maximum) is refused on every name the write would reach, before the first is written, by every
// call that writes or checks it: taken while no mode in use tests it, it would make every read refuse once a
// mode that does is chosen. An infinity is left to the refusal of what no attribute holds, with its own
// text.
template <class Value>
void refuseWhatNoModeTakes(Session& session, const char* channels, ViAttr attributeId, const Value& value) {
    if constexpr (std::is_same_v<Value, ViReal64>) {
        if (!std::isfinite(value))
            return;
        forEachChannelName(session, attributeId, channels, [&](const char* name) {
            session.driverSession().checkValueSomeModeTakes(static_cast<std::int32_t>(attributeId), name,
                                                            value);
        });
    }
}

}  // namespace qxVelmarQXFgenPlugin
