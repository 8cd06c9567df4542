/*
 * Joins the driver's embedded scripts to the reusable Lua translator; name, settings and status
 * pass through unchanged.
 */
#include "foundation/qxzylate/ZylatorTranslator.h"

#include "foundation/qxxlator/lua/LuaTranslator.h"

namespace qxzylate {

qxxlator::Xlator* createZylator(const char* name, const char* settings, qxerr::Status& status) {
    return qxxlator::lua::createReusedLuaTranslator(name, settings, zylatorScripts(), status);
}

}  // namespace qxzylate
