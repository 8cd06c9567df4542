#pragma once

#include "foundation/qxerr/Status.h"
#include "foundation/qxxlator/Xlator.h"
#include "foundation/qxxlator/lua/EmbeddedScript.h"

namespace qxzylate {

// The registration settings of the driver's translator: the Lua module "zylator", the driver's name and
// its error-explanation directories below the shared-data directory.
inline constexpr char kZylatorSettings[] =
    R"({"qxxlatorlua_xlator":"zylator","qxxlatorlua_settings":{"driverName":"qxFgen",)"
    R"("qxSharedErrorsDir":"$_qxShared32Dir/errors","MIErrorsDir":"$_qxShared32Dir/mierrors"}})";

// The translator script "zylator" with its term tables, attribute tables and language utilities.
qxxlator::lua::EmbeddedScripts zylatorScripts();

// Creates a Lua translator that runs the driver's scripts under `settings`; the create function of the
// driver translator's registration. The scripts keep nothing between calls, so its state is reused by
// later translation sessions (see createReusedLuaTranslator).
qxxlator::Xlator* createZylator(const char* name, const char* settings, qxerr::Status& status);

}  // namespace qxzylate
