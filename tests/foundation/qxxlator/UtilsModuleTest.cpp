/*
 * Checks the helper functions Lua translators use to expand directory variables and to find error
 * descriptions. Each test opens the module in a Lua state of its own and compares the text a chunk
 * returns; a raised error comes back as text starting with "error: ". Expected directories are
 * asked from the same system functions, so the tests do not depend on where the machine keeps
 * them.
 */
#include "foundation/qxxlator/lua/UtilsModule.h"

#include <gtest/gtest.h>

#include "foundation/qxhtl/BasicString.h"
#include "foundation/qxsysq/InstallDirectories.h"
#include "tests/foundation/qxxlator/LuaTestState.h"
#include "tests/foundation/qxxlator/TempDirectory.h"

namespace qxxlator::lua {
namespace {

std::string sharedDataDir() {
    qxerr::Status status;
    qxhtl::BasicString dir;
    qxsysq::getSharedDataDir(dir, status);
    return dir.c_str();
}

std::string tempDir() {
    qxerr::Status status;
    qxhtl::BasicString dir;
    qxsysq::getTempDir(dir, status);
    return dir.c_str();
}

TEST(LuaUtils, ExpandsDirectoryVariables) {
    test::LuaTestState lua(openUtils);
    const std::string shared = sharedDataDir();
    EXPECT_EQ(lua.run("return qxxlatorluautils.expandPath('x', '$_qxShared32Dir/errors')"),
              shared + "/errors");
    // Several variables in one path are expanded, each ending at the next slash. The unknown one
    // below becomes empty, which leaves "/errors".
    EXPECT_EQ(lua.run("return qxxlatorluautils.expandPath('x', '$_qxSharedDir/a/$_tempDir/b')"),
              shared + "/a/" + tempDir() + "/b");
    EXPECT_EQ(lua.run("return qxxlatorluautils.expandPath('x', '$_unknown/errors')"), "/errors");
    EXPECT_EQ(lua.run("return qxxlatorluautils.expandPath('x', '/plain/path')"), "/plain/path");
    // lookupVariable takes the name without the dollar sign.
    EXPECT_EQ(lua.run("return qxxlatorluautils.lookupVariable('x', '_commonAppDataDir')"),
              "/var/local/hvsys");
    EXPECT_EQ(lua.run("return qxxlatorluautils.lookupVariable('x', '_multiarchlibdir')"),
              "/usr/lib/x86_64-linux-gnu");
    EXPECT_EQ(lua.run("return qxxlatorluautils.lookupVariable('x', 'nothing')"), "");
}

TEST(LuaUtils, AVariableWithoutAnEndingSlashRaisesTheStatusDetail) {
    test::LuaTestState lua(openUtils);
    const std::string result = lua.run("return qxxlatorluautils.expandPath('x', '/base/$_tempDir')");
    // The brace right after the prefix shows that the message is the status detail in JSON, with
    // no Lua position in front. The detail quotes the path as it was given, unexpanded.
    EXPECT_EQ(result.rfind("error: {", 0), 0u) << result;
    EXPECT_NE(result.find("\"qxxlatordll\":\"plugin dll path invalid\",\"dllPath\":\"/base/$_tempDir\""),
              std::string::npos);
    EXPECT_NE(result.find("qxapalerr_invalidParameter"), std::string::npos);
}

TEST(LuaUtils, LooksUpDescriptionsAndLanguageDirectories) {
    test::TempDirectory dir;
    dir.write("German/g.txt", test::explanationFile({{"-52006", "nicht gefunden"}}));
    test::LuaTestState lua(openUtils);
    // The path goes in as a global, so it needs no quoting inside the chunks.
    lua_pushstring(lua.get(), dir.path().c_str());
    lua_setglobal(lua.get(), "errorsDir");
    // Language 2 selects the German directory below errorsDir, while the next call is given that
    // directory itself.
    EXPECT_EQ(lua.run("return qxxlatorluautils.findErrorDescriptionFromErrorsDir(errorsDir, -52006, 2)"),
              "nicht gefunden");
    EXPECT_EQ(lua.run("return qxxlatorluautils.findErrorDescriptionFromDir(errorsDir .. '/German', -52006)"),
              "nicht gefunden");
    // A path that names a directory instead of a file gives nil and no error.
    EXPECT_EQ(lua.run("return qxxlatorluautils.findErrorDescriptionFromFile(errorsDir .. '/German', 1)"),
              "nil");
    EXPECT_EQ(lua.run("return qxxlatorluautils.convertLangToDir(5)"), "ChineseS");
    EXPECT_EQ(lua.run("return qxxlatorluautils.mbsToUtf8(0, 'text')"), "text");
    const std::string failed =
        lua.run("return qxxlatorluautils.findErrorDescriptionFromErrorsDir(errorsDir, 1, 0)");
    EXPECT_NE(failed.find("open dir failed"), std::string::npos) << failed;
    EXPECT_NE(lua.run("return qxxlatorluautils.convertLangToDir(7)").find("invalid language"),
              std::string::npos);
    EXPECT_NE(
        lua.run("return qxxlatorluautils.findErrorDescriptionFromDir(errorsDir)").find("bad argument #2"),
        std::string::npos);
}

}  // namespace
}  // namespace qxxlator::lua
