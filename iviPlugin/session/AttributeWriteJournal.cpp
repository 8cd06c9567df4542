/*
 * Builds the step that undoes one attribute write, before that write is made. The step is either a
 * reset, for an attribute still at its unset default, or an engine write of the desired value
 * found now. The journal's record method runs the real write afterwards and keeps the step for a
 * later refusal.
 */
#include "iviPlugin/session/AttributeWriteJournal.h"

#include <string>
#include <type_traits>

#include "iviPlugin/session/AttributeCastCache.h"
#include "iviPlugin/session/IntegerAttribute.h"
#include "miivi/attributes/AttributeAccess.h"
#include "session/QXFgenSession.h"

namespace qxVelmarQXFgenPlugin {
namespace attributeWriteJournal {

constexpr ViInt32 kDirectUserCall = 1;

// The desired value in the type the engine writes.
template <class Value>
auto desiredValue(const atat::AttributeRegistry& registry, ViAttr id, const char* channelName) {
    // Returning by plain auto yields a value and not a reference into the attribute, so the later
    // write cannot change what was kept.
    if constexpr (std::is_same_v<Value, ViInt32>)
        return static_cast<ViInt32>(findIntegerAttribute(registry, id, channelName).getDesired());
    else if constexpr (std::is_same_v<Value, ViReal64>)
        return findPublicAPIAttributeCached<double>(registry, id, channelName).getDesired();
    else if constexpr (std::is_same_v<Value, ViBoolean>)
        return findPublicAPIAttributeCached<bool>(registry, id, channelName).getDesired()
                   ? ViBoolean{VI_TRUE}
                   : ViBoolean{VI_FALSE};
    else
        return findPublicAPIAttributeCached<std::string>(registry, id, channelName).getDesired();
}

// Neither the application nor the driver has set it: it holds its default.
bool holdsItsUnsetDefault(const iattr::AttributeBaseInterface& attribute, miivi::IviWrapperInterface& engine,
                          const char* channelName, ViAttr id) {
    // All three must hold: a value the driver set internally is no default, and is written back
    // instead of reset.
    return !attribute.isSetByUser() && !attribute.isSetInternally() &&
           engine.AttributeWasSetByUser(channelName, id) != VI_TRUE;
}

}  // namespace attributeWriteJournal

template <class Value>
std::function<void()> AttributeWriteJournal::putBackOf(ViAttr id, const char* channelName) {
    QXFgenSession& driver = session_.driverSession();
    // An empty function tells record to make the write without keeping anything.
    if (keeping_ == Keeping::kWhileGenerating && !driver.isGenerating())
        return {};
    const std::string name = channelName ? channelName : "";
    const atat::AttributeRegistry& registry = driver.attributeRegistry();
    miivi::IviWrapperInterface& engine = *session_.wrapper();
    if (attributeWriteJournal::holdsItsUnsetDefault(registry.getAttribute(id, name.c_str()), engine,
                                                    name.c_str(), id))
        return [&engine, id, name] { engine.ResetAttribute(name.c_str(), id, false); };
    // The value is read when the closure is built, not when it runs. The name is copied too, as
    // the caller's pointer may be gone by then; the engine is held by reference and must outlive
    // the step.
    return
        [&engine, id, name, value = attributeWriteJournal::desiredValue<Value>(registry, id, name.c_str())] {
            miivi::setAttribute(engine, name.c_str(), id, attributeWriteJournal::kDirectUserCall, value);
        };
}

// The template is defined only here, so a further value type needs its own instantiation, and its
// own branch in desiredValue, which otherwise treats it as text.
template std::function<void()> AttributeWriteJournal::putBackOf<ViInt32>(ViAttr, const char*);
template std::function<void()> AttributeWriteJournal::putBackOf<ViReal64>(ViAttr, const char*);
template std::function<void()> AttributeWriteJournal::putBackOf<ViBoolean>(ViAttr, const char*);
template std::function<void()> AttributeWriteJournal::putBackOf<ViConstString>(ViAttr, const char*);

}  // namespace qxVelmarQXFgenPlugin
