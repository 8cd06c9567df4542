/*
 * Turns error codes and error details into text by running a Lua module inside a state built for
 * the purpose. Creation opens the libraries, preloads the scripts and runs the framework's setup,
 * in that order, since each step uses what the one before put in place. A translation packs its
 * arguments into a CallRequest, runs it under lua_cpcall and carries the text or the failure back
 * through that struct and the status. Destroying a translator closes its state or, for a reusable
 * one without a failure, parks it in gIdleTranslators for a later creation with the same setup.
 */
#include "foundation/qxxlator/lua/LuaTranslator.h"

#include <lua.hpp>

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxxlator/Failure.h"
#include "foundation/qxxlator/PlatformCodes.h"
#include "foundation/qxxlator/lua/CompiledScript.h"
#include "foundation/qxxlator/lua/IdleStates.h"
#include "foundation/qxxlator/lua/LuaLibraries.h"
#include "foundation/qxxlator/lua/RegistrationSettings.h"
#include "foundation/qxxlator/lua/StateAllocator.h"
#include "foundation/qxxlator/lua/TableModule.h"

namespace qxxlator::lua {
namespace {

// The translator record first, so that the record's address is the object's.
struct LuaXlator {
    Xlator record;
    // Null until create has finished the whole setup; from then on closeTranslator closes it.
    lua_State* state;
    StateAllocator allocator;  // outlives the state
    // What the state was set up with, for a translator whose state is kept for reuse.
    std::string name;
    std::string settings;
    EmbeddedScripts translatorScripts;
    bool reusable = false;
    bool failed = false;  // a call failed in the state: it is not reused

    bool setUpAs(std::string_view otherName, std::string_view otherSettings,
                 EmbeddedScripts otherScripts) const {
        // Scripts are compared by the address and length of their array, not by content, so two
        // equal arrays at different addresses count as different setups.
        return name == otherName && settings == otherSettings &&
               translatorScripts.data() == otherScripts.data() &&
               translatorScripts.size() == otherScripts.size();
    }
};
// callTranslator and destroy cast an Xlator pointer straight to LuaXlator, which holds only while
// the record sits at offset 0 of a standard-layout type.
static_assert(std::is_standard_layout_v<LuaXlator>);
static_assert(offsetof(LuaXlator, record) == 0);

struct CloseState {
    void operator()(lua_State* state) const { lua_close(state); }
};
using StateOwner = std::unique_ptr<lua_State, CloseState>;

// The text belongs to the Lua value on the top of the stack, so it must be used before that value
// is popped.
const char* errorMessage(lua_State* state) {
    const char* message = lua_tostring(state, -1);
    return message ? message : "(error object is not a string)";
}

// As the auxiliary library's states answer an error outside every protected call.
int panic(lua_State* state) {
    // Once this returns, Lua ends the process; the line on stderr is the only trace of the cause.
    std::fprintf(stderr, "PANIC: unprotected error in call to Lua API (%s)\n", errorMessage(state));
    return 0;
}

lua_State* newState(StateAllocator& allocator) {
    lua_State* state = lua_newstate(StateAllocator::allocate, &allocator);
    if (state)
        lua_atpanic(state, panic);
    return state;
}

// "internal_error" of a failed protected call, whose message is on the top of the stack.
qxdynlib::DebugSection& addLuaRecord(qxdynlib::DebugSection&& section, int result, lua_State* state) {
    return section.openObject("internal_error")
        .addString("api", "lua")
        .addInt32("code", result)
        .addString("string", errorMessage(state))
        .closeObject();
}

// Records a failed protected call: -52003 with the Lua message and the debug text.
void raiseLuaFailure(lua_State* state, int result, qxerr::Status& status, const char* debugText) {
    if (raise(status, kLuaFailure, QXXLATOR_PLAIN_SITE()))
        addLuaRecord(qxdynlib::DebugSection(status), result, state)
            .openObject(kXlatorLuaDebug)
            .addString("debug", debugText)
            .closeObject();
    // Popped whether or not the failure was recorded, so the stack is level again for the next
    // call in this state.
    lua_pop(state, 1);
}

// ---- Creation ----

bool openLibraries(lua_State* state, qxerr::Status& status) {
    for (const LuaLibrary& library : translatorLibraries()) {
        const int result =
            lua_cpcall(state, library.onFirstUse ? deferLibraryProtected : openLibraryProtected,
                       const_cast<LuaLibrary*>(&library));
        // On success lua_cpcall leaves nothing on the stack; on failure it leaves just the
        // message, which addLuaRecord reads. It is not popped here, because create closes the
        // state after a failed opening.
        if (result == 0)
            continue;
        if (raise(status, kLuaFailure, QXXLATOR_PLAIN_SITE()))
            addLuaRecord(qxdynlib::DebugSection(status), result, state)
                .openObject(kXlatorLuaDebug)
                .addString("debug", "failed to load lua lib")
                .addString("lib", library.name)
                .closeObject();
        return false;
    }
    return true;
}

struct PreloadRequest {
    const EmbeddedScript* script;
    EmbeddedScripts translatorScripts;
    std::string_view moduleName;
};

// A table module is shared with every state; when it cannot be (memory ran out), it is loaded here as any
// other script.
int preloadProtected(lua_State* state) {
    const auto* request = static_cast<const PreloadRequest*>(lua_touserdata(state, 1));
    lua_getfield(state, LUA_GLOBALSINDEX, "package");
    lua_getfield(state, -1, "preload");
    lua_pushlstring(state, request->moduleName.data(), request->moduleName.size());
    const CompiledScript* compiled = CompiledScript::of(*request->script);
    if (!compiled)
        luaL_error(state, "not enough memory");
    if (!compiled->compiled())
        compiled->load(state);
    TableModule* table = request->script->isTableModule
                             ? TableModule::of(*request->script, request->translatorScripts)
                             : nullptr;
    if (table)
        table->pushPreloader(state);
    else
        compiled->pushPreloader(state);
    // The stack holds package.preload, the module name and the preloader, so the pushPreloader
    // call above must add exactly one value.
    lua_settable(state, -3);
    return 0;
}

// Every script is tried, so that one broken script names itself and does not hide the others.
bool preloadScripts(lua_State* state, EmbeddedScripts translatorScripts, qxerr::Status& status) {
    int lastFailure = 0;
    for (EmbeddedScripts scripts : {frameworkScripts(), translatorScripts}) {
        for (const EmbeddedScript& script : scripts) {
            const std::string_view moduleName = moduleNameOf(script);
            if (moduleName.empty())
                continue;
            PreloadRequest request{&script, translatorScripts, moduleName};
            const int result = lua_cpcall(state, preloadProtected, &request);
            if (result == 0)
                continue;
            std::fprintf(stderr, "ERROR: Failed to load \"%s\": %s\n", script.fileName, errorMessage(state));
            // If the second and fifth scripts fail, the stack holds message 2, then 2 and 5, and
            // after the removal only 5. raiseLuaFailure then finds a single message to report and
            // pop, while stderr has named both scripts.
            if (lastFailure != 0)
                lua_remove(state, -2);  // keep only the latest failure's message
            lastFailure = result;
        }
    }
    if (lastFailure != 0)
        raiseLuaFailure(state, lastFailure, status, "failed to add embedded modules to preload table");
    return lastFailure == 0;
}

struct SetupRequest {
    const char* name;
    const char* settings;
};

// Runs inside lua_cpcall, so a missing `require` or setup function, or an error in the framework's
// own code, ends up as a result code in setUpFramework. The framework is required before its setup
// function is looked up as a global.
int setupProtected(lua_State* state) {
    const auto* request = static_cast<const SetupRequest*>(lua_touserdata(state, 1));
    lua_getfield(state, LUA_GLOBALSINDEX, "require");
    lua_pushstring(state, "qxxlatorlua");
    lua_call(state, 1, 0);
    lua_getfield(state, LUA_GLOBALSINDEX, "qxxlatorlua_setupEnv");
    lua_pushstring(state, request->name);
    pushRegistrationSettings(state, request->settings);
    lua_call(state, 2, 0);
    // Stored after the setup call, so it replaces whatever the setup may have left under this
    // name, and the setup itself cannot count on it.
    lua_pushcfunction(state, unmapErrorCodeFunction);
    lua_setfield(state, LUA_GLOBALSINDEX, "qxzyl_unmapErrorCode");
    return 0;
}

bool setUpFramework(lua_State* state, const char* name, const char* settings, qxerr::Status& status) {
    SetupRequest request{name, settings};
    const int result = lua_cpcall(state, setupProtected, &request);
    if (result == 0)
        return true;
    if (raise(status, kLuaFailure, QXXLATOR_PLAIN_SITE()))
        addLuaRecord(qxdynlib::DebugSection(status), result, state)
            .openObject(kXlatorLuaDebug)
            .addString("debug", "lua setupEnv failed")
            .addString("name", name)
            .addString("registrationInfo", settings)
            .closeObject();
    lua_pop(state, 1);
    return false;
}

// ---- Translation ----

struct CallRequest {
    const char* function;  // of the translator module
    std::int32_t code;
    // Null marks a static description: callTranslatorProtected chooses the arguments and the
    // accepted answers by it.
    const char* detail;  // dynamic descriptions only
    std::uint32_t language;
    const char* format;
    AllocateText allocate;
    void* context;
    qxerr::Status* status;
    // At most one of text and resultCode is set by a call; both keep these defaults when the call
    // fails early.
    char* text = nullptr;
    lua_Number resultCode = 0;
};

// Works under two protected calls. The inner lua_pcall exists because lua_cpcall cannot take a
// message handler; the outer one catches what is raised outside it, such as a missing translator
// module or memory running out while arguments are pushed.
int callTranslatorProtected(lua_State* state) {
    auto* request = static_cast<CallRequest*>(lua_touserdata(state, 1));
    lua_getfield(state, LUA_GLOBALSINDEX, "qxxlatorlua_errHandler");
    // An absolute index, because the handler must still be found after more values are pushed; 0
    // tells lua_pcall to use none.
    const int handler = lua_isfunction(state, -1) ? lua_gettop(state) : 0;
    lua_getfield(state, LUA_GLOBALSINDEX, "qxxlatorlua_xlator");
    lua_getfield(state, -1, request->function);
    const bool isDynamic = request->detail != nullptr;
    if (isDynamic)
        lua_pushstring(state, request->detail);
    else
        lua_pushnumber(state, request->code);
    lua_pushnumber(state, languageIndexOf(request->language));
    lua_pushnumber(state, environmentIndexOf(request->language));
    if (isDynamic)
        lua_pushstring(state, request->format);
    // A static call passes the code, language and environment; a dynamic one passes the detail,
    // language, environment and format. The message, already seen by the handler, is raised again
    // for the outer call, which sees LUA_ERRRUN whatever the inner result was.
    if (lua_pcall(state, isDynamic ? 4 : 3, 1, handler) != 0)
        lua_error(state);
    // A dynamic description may answer a number in place of a text. The type is tested strictly,
    // so the string "42" is still a text, and a number from a static call is refused below.
    if (isDynamic && lua_type(state, -1) == LUA_TNUMBER) {
        request->resultCode = lua_tonumber(state, -1);
        return 0;
    }
    if (lua_type(state, -1) != LUA_TSTRING)
        luaL_error(state, "%s did not answer a text", request->function);
    std::size_t length = 0;
    const char* text = lua_tolstring(state, -1, &length);
    // The characters live only as long as the Lua string, so they are copied while it is still on
    // the stack. The explicit length keeps zero bytes inside the text.
    request->text = copyText(text, length, request->allocate, request->context, request->status);
    return 0;
}

// The script's code, clamped to 32 bits; a nonzero code is the failure it reports.
std::int32_t resultCodeOf(lua_Number number) {
    // Written as a negated range test so that NaN, which fails every comparison, is caught too:
    // NaN and 3e9 both give kLuaFailure, while 12.9 is cut to 12.
    if (!(number >= INT32_MIN && number <= INT32_MAX))
        return kLuaFailure;
    return static_cast<std::int32_t>(number);
}

// A translator state starts without collecting garbage: it lives for one message, and its memory all goes
// at its close. One that has grown large (a long session, a huge detail) collects again.
constexpr int kCollectAboveKiB = 1024;

void collectWhenLarge(lua_State* state) {
    // LUA_GCCOUNT answers in KiB, so 1024 leaves the collector stopped and 1025 starts it. Nothing
    // here stops it again, which also bounds a reused state that grows from message to message.
    if (lua_gc(state, LUA_GCCOUNT, 0) > kCollectAboveKiB)
        lua_gc(state, LUA_GCRESTART, 0);
}

char* callTranslator(Xlator* xlator, CallRequest& request, const char* failureText) {
    auto* translator = reinterpret_cast<LuaXlator*>(xlator);
    lua_State* state = translator->state;
    qxerr::Status& status = *request.status;
    collectWhenLarge(state);
    const int result = lua_cpcall(state, callTranslatorProtected, &request);
    if (result != 0) {
        // Only a Lua error marks the state as unfit for reuse; a code that the script answers in
        // the ordinary way, handled below, does not.
        translator->failed = true;
        raiseLuaFailure(state, result, status, failureText);
        return nullptr;
    }
    const std::int32_t code = resultCodeOf(request.resultCode);
    if (code != 0 && qxerr::Status::setCodeAt(status, code, QXXLATOR_PLAIN_SITE()))
        qxdynlib::DebugSection(status)
            .openObject(kXlatorLuaDebug)
            .addString("debug", failureText)
            .closeObject();
    // Null when the script answered a number; with the number 0 the status gets no error from here
    // either.
    return request.text;
}

char* getStaticDesc(Xlator* xlator, std::int32_t code, std::uint32_t language, AllocateText allocate,
                    void* context, qxerr::Status* status) {
    // With an error already in the status no Lua runs, so the first error is kept.
    if (status->isError())
        return nullptr;
    CallRequest request{"getStaticDesc", code, nullptr, language, nullptr, allocate, context, status};
    return callTranslator(xlator, request, "failed to get static desc");
}

char* getDynamicDesc(Xlator* xlator, const char* detail, std::uint32_t language, const char* format,
                     AllocateText allocate, void* context, qxerr::Status* status) {
    if (status->isError())
        return nullptr;
    // A null detail becomes an empty text, since null in the request would turn this into a static
    // call with the wrong arguments.
    CallRequest request{
        "getDynamicDesc", 0, detail ? detail : "", language, format ? format : "", allocate, context, status};
    return callTranslator(xlator, request, "failed to get dynamic desc");
}

void closeTranslator(LuaXlator* translator) {
    // The state goes first: closing it returns its blocks to the allocator inside the translator.
    lua_close(translator->state);
    delete translator;
}

// The states kept for reuse: as many as threads that usually translate at once. Never destroyed (it
// destroys nothing), so a call still running while the process exits can keep its state.
constinit IdleStates<LuaXlator, 16> gIdleTranslators;

// A state that ran out of memory, or in which a call failed, may hold a module half loaded: it is closed.
void destroy(Xlator* xlator) {
    auto* translator = reinterpret_cast<LuaXlator*>(xlator);
    // The allocator is asked as well, because a script may catch a memory error with pcall, and
    // then no call is seen to fail.
    const bool sound = !translator->failed && !translator->allocator.failed();
    // Once kept, the translator belongs to the idle set, and another thread may take it at once,
    // so it must not be touched after this. With all 16 slots full it is closed.
    if (translator->reusable && sound && gIdleTranslators.keep(translator))
        return;
    closeTranslator(translator);
}

LuaXlator* newTranslator(const char* name, const char* settings, EmbeddedScripts translatorScripts,
                         bool reusable) {
    try {
        std::unique_ptr<LuaXlator> translator(new LuaXlator{
            {kXlatorRecordSize, destroy, getStaticDesc, getDynamicDesc}, nullptr, {}, {}, {}, {}});
        // Only a reusable translator is ever compared with a later request, so the others skip the
        // copies. If a copy runs out of memory, the unique_ptr frees the record and the answer is
        // null.
        if (reusable) {
            translator->name = name;
            translator->settings = settings;
            translator->translatorScripts = translatorScripts;
            translator->reusable = true;
        }
        return translator.release();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

Xlator* create(const char* name, const char* settings, EmbeddedScripts translatorScripts, bool reusable,
               qxerr::Status& status) {
    if (status.isError())
        return nullptr;
    // Declared before the state, so that an early return destroys the state first, while its
    // allocator still exists.
    std::unique_ptr<LuaXlator> translator(newTranslator(name, settings, translatorScripts, reusable));
    // A missing translator also gives a null state, so one test covers both failures and the debug
    // text tells them apart.
    StateOwner state(translator ? newState(translator->allocator) : nullptr);
    if (!state) {
        if (raise(status, qxerr::catalogue::qxapalerr_memoryFull.code,
                  QXERR_ENTRY_SITE(qxerr::catalogue::qxapalerr_memoryFull)))
            qxdynlib::DebugSection(status)
                .openObject(kXlatorLuaDebug)
                .addString("debug",
                           translator ? "failed to create lua state" : "failed to allocate lua xlator")
                .closeObject();
        return nullptr;
    }
    lua_gc(state.get(), LUA_GCSTOP, 0);  // see collectWhenLarge
    if (!openLibraries(state.get(), status) || !preloadScripts(state.get(), translatorScripts, status) ||
        !setUpFramework(state.get(), name, settings, status))
        return nullptr;
    // Both owners let go only after every step has succeeded; nothing between the two releases can
    // fail.
    translator->state = state.release();
    return &translator.release()->record;
}

}  // namespace

Xlator* createLuaTranslator(const char* name, const char* settings, EmbeddedScripts translatorScripts,
                            qxerr::Status& status) {
    return create(name, settings, translatorScripts, false, status);
}

Xlator* createReusedLuaTranslator(const char* name, const char* settings, EmbeddedScripts translatorScripts,
                                  qxerr::Status& status) {
    // Tested before the idle set is searched, since a state taken out for a failed session would
    // have no owner.
    if (status.isError())
        return nullptr;
    const auto setUpAlike = [&](const LuaXlator& idle) {
        return idle.setUpAs(name, settings, translatorScripts);
    };
    if (LuaXlator* idle = gIdleTranslators.take(setUpAlike, closeTranslator))
        return &idle->record;
    return create(name, settings, translatorScripts, true, status);
}

}  // namespace qxxlator::lua
