#pragma once

#include "foundation/qxerr/Status.h"
#include "foundation/qxxlator/Xlator.h"
#include "foundation/qxxlator/lua/EmbeddedScript.h"

namespace qxxlator::lua {

// Creates a translator backed by a Lua 5.1 state of its own: the standard libraries, "lfs", "stdint",
// "cjson" and "qxxlatorluautils" are opened (io, os, debug, lfs, table and math on first use, see
// LuaLibrary), the framework's scripts and `translatorScripts` are preloaded (so they are all that
// `require` can find; each is compiled once per process and loaded into a state only when required, and a
// table module is run once per process and shared, see TableModule), and the framework is set up with
// `settings`, the registration's JSON settings naming the translator module in "qxxlatorlua_xlator"
// (decoded once per process where they can be, see RegistrationSettings).
//
// The translator's operations run the module's getStaticDesc and getDynamicDesc; Lua errors never leave
// them, they become -52003 in the status. The translator (and its state) belongs to the one thread that
// uses the translation session that created it; its destroy closes the state.
Xlator* createLuaTranslator(const char* name, const char* settings, EmbeddedScripts translatorScripts,
                            qxerr::Status& status);

// The same for a translator module that keeps nothing from one call to the next (it changes no global,
// and what it requires answers alike whenever it is required): setting a state up costs more than a
// message, and a translation session lasts for one. So the translator's destroy sets its state aside,
// and a later create with the same name, settings and scripts, on any thread, takes it up again; a state
// in which a call failed or memory ran out is closed instead. Up to 16 states are kept for the process,
// and no lock: see IdleStates.
Xlator* createReusedLuaTranslator(const char* name, const char* settings, EmbeddedScripts translatorScripts,
                                  qxerr::Status& status);

}  // namespace qxxlator::lua
