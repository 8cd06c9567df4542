/*
 * Offers Lua a table of helpers for resolving directories and finding error texts. Most of them
 * share one pattern: check the arguments, let a C++ function fill a result and a Status, then
 * raise the Status as a Lua error or push the result. lookUp is the common core of lookupVariable
 * and expandPath, and pushDescription ends both searches for error descriptions. No state is kept
 * here between calls.
 */
#include "foundation/qxxlator/lua/UtilsModule.h"

#include <lua.hpp>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/MessageLanguage.h"
#include "foundation/qxhtl/BasicString.h"
#include "foundation/qxsysq/InstallDirectories.h"
#include "foundation/qxxlator/Failure.h"
#include "foundation/qxxlator/PlatformCodes.h"
#include "foundation/qxxlator/explanation/ExplanationFiles.h"

namespace qxxlator::lua {
namespace {

using DirectoryQuery = void (*)(qxhtl::BasicString& out, qxerr::Status& status);

struct DirectoryVariable {
    // Written without the '$', which expand strips before it calls lookUp.
    const char* name;
    DirectoryQuery query;
};

// _qxShared32Dir and _qxSharedDir use the same query and so give the same directory.
constexpr DirectoryVariable kVariables[] = {
    {"_qxShared32Dir", qxsysq::getSharedDataDir},
    {"_multiarchlibdir", qxsysq::getMultiarchLibDir},
    {"_qxSharedDir", qxsysq::getSharedDataDir},
    {"_commonAppDataDir", qxsysq::getLocalStateDir},
    {"_tempDir", qxsysq::getTempDir},
};

// Raises the failed status's detail text as the Lua error.
int raiseStatus(lua_State* state, const qxerr::Status& status) {
    // Lua copies the text, so it does not depend on the status afterwards. lua_error does not
    // return; the int only serves the callers' return statements.
    lua_pushstring(state, status.detailText());
    return lua_error(state);
}

// The variable's value into `value`; an unknown name leaves it empty.
void lookUp(std::string_view name, qxhtl::BasicString& value, qxerr::Status& status) {
    // expand passes the same object for each variable; without clearing it, an unknown name would
    // keep the directory found before.
    value.erase(0, value.length());
    for (const DirectoryVariable& variable : kVariables) {
        if (name == variable.name) {
            variable.query(value, status);
            return;
        }
    }
}

// Replaces each "$name" that a '/' ends by the variable's value. Scanning goes on after an inserted value,
// so a value that itself holds a '$' is taken as it is.
void expand(const char* path, std::string& expanded, qxerr::Status& status) {
    expanded = path;
    qxhtl::BasicString value;
    for (std::size_t dollar = expanded.find('$'); dollar != std::string::npos;
         dollar = expanded.find('$', dollar)) {
        // A '$' with no '/' after it is an error, even when a known name ends the path, as in
        // "/a/$_tempDir".
        const std::size_t slash = expanded.find('/', dollar);
        if (slash == std::string::npos) {
            if (raise(status, qxerr::catalogue::qxapalerr_invalidParameter.code,
                      QXERR_ENTRY_SITE(qxerr::catalogue::qxapalerr_invalidParameter)))
                qxdynlib::DebugSection(status)
                    .openObject(kXlatorDebug)
                    .addString("qxxlatordll", "plugin dll path invalid")
                    .addString("dllPath", path)
                    .closeObject();
            return;
        }
        // With /tmp as the temporary directory, "$_tempDir/a" has dollar 0 and slash 9, so the
        // name is the 8 characters between them. The replacement gives "/tmp/a" and moves dollar
        // to 4, the '/' that was kept. An unknown name would leave "/a".
        lookUp(std::string_view(expanded).substr(dollar + 1, slash - dollar - 1), value, status);
        if (status.isError())
            return;
        expanded.replace(dollar, slash - dollar, value.c_str(), value.length());
        dollar += value.length();
    }
}

int pushDescription(lua_State* state, const qxhtl::BasicString& description, const qxerr::Status& status) {
    if (status.isError())
        return raiseStatus(state, status);
    // An empty string counts as true in Lua, so nil lets a script test for a missing description
    // with a plain if.
    if (description.empty())
        lua_pushnil(state);
    else
        lua_pushlstring(state, description.c_str(), description.length());
    return 1;
}

int mbsToUtf8(lua_State* state) {
    // Argument 1 must be a number but does not affect the answer: the text in argument 2 comes
    // back as it was given.
    luaL_checkinteger(state, 1);
    luaL_checkstring(state, 2);
    lua_pushvalue(state, 2);
    return 1;
}

int lookupVariable(lua_State* state) {
    std::size_t length = 0;
    // The name is the second argument; the first is not read. An unknown name answers an empty
    // string, not nil.
    const char* name = luaL_checklstring(state, 2, &length);
    qxerr::Status status;
    qxhtl::BasicString value;
    lookUp(std::string_view(name, length), value, status);
    if (status.isError())
        return raiseStatus(state, status);
    lua_pushlstring(state, value.c_str(), value.length());
    return 1;
}

int expandPath(lua_State* state) {
    // As in lookupVariable, only the second argument is read.
    const char* path = luaL_checkstring(state, 2);
    qxerr::Status status;
    std::string expanded;
    expand(path, expanded, status);
    if (status.isError())
        return raiseStatus(state, status);
    lua_pushlstring(state, expanded.data(), expanded.size());
    return 1;
}

int convertLangToDir(lua_State* state) {
    const auto language = static_cast<std::int32_t>(luaL_checkinteger(state, 1));
    qxerr::Status status;
    const char* name = qxzyl::languageName(language, status);
    if (status.isError())
        return raiseStatus(state, status);
    lua_pushstring(state, name);
    return 1;
}

int findErrorDescriptionFromErrorsDir(lua_State* state) {
    const char* directory = luaL_checkstring(state, 1);
    const auto code = static_cast<std::int32_t>(luaL_checkinteger(state, 2));
    const auto language = static_cast<std::int32_t>(luaL_checkinteger(state, 3));
    qxerr::Status status;
    qxhtl::BasicString description;
    // The qualifier picks the C++ function; the bare name would mean this Lua wrapper.
    qxxlator::findErrorDescriptionFromErrorsDir(directory, code, language, description, status);
    return pushDescription(state, description, status);
}

int findErrorDescriptionFromDir(lua_State* state) {
    const char* directory = luaL_checkstring(state, 1);
    const auto code = static_cast<std::int32_t>(luaL_checkinteger(state, 2));
    qxerr::Status status;
    qxhtl::BasicString description;
    qxxlator::findErrorDescriptionFromDir(directory, code, description, status);
    return pushDescription(state, description, status);
}

// The system's text for an errno value, or nil for a value it does not know. The English text, whatever
// the locale: the translator's own tables pick the language of the words around it.
int errnoText(lua_State* state) {
    const auto error = static_cast<int>(luaL_checkinteger(state, 1));
    // Unlike strerror, this answers null for an unknown number instead of making up a text; 2
    // gives "No such file or directory".
    const char* text = ::strerrordesc_np(error);
    if (text)
        lua_pushstring(state, text);
    else
        lua_pushnil(state);
    return 1;
}

}  // namespace

int openUtils(lua_State* state) {
    // findErrorDescriptionFromFile and findErrorDescriptionFromDir run the same function, so a
    // change to it affects both names. The null pair ends the list.
    static constexpr luaL_Reg kFunctions[] = {
        {"mbsToUtf8", mbsToUtf8},
        {"lookupVariable", lookupVariable},
        {"expandPath", expandPath},
        {"convertLangToDir", convertLangToDir},
        {"findErrorDescriptionFromErrorsDir", findErrorDescriptionFromErrorsDir},
        {"findErrorDescriptionFromDir", findErrorDescriptionFromDir},
        {"findErrorDescriptionFromFile", findErrorDescriptionFromDir},
        {"errnoText", errnoText},
        {nullptr, nullptr},
    };
    // Sets the global table and leaves it on the stack as the one result.
    luaL_register(state, "qxxlatorluautils", kFunctions);
    return 1;
}

}  // namespace qxxlator::lua
