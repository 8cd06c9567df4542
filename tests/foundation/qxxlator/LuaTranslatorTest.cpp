/*
 * Tests the bridge that lets an embedded Lua module serve as a translator. A small test module
 * reports the arguments and globals it receives, or misbehaves on request, so one script covers
 * argument passing, status codes, Lua errors and search paths. Creation takes settings and a set
 * of embedded scripts, calls go through the function pointers of the translator record, and
 * returned text is freed by the caller. The later tests use a counter in a Lua global to tell a
 * fresh state from a reused one.
 */
#include "foundation/qxxlator/lua/LuaTranslator.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace qxxlator::lua {
namespace {

constexpr char kTestModule[] = R"(
local M = {}
function M.getStaticDesc(code, lang, ade)
    return table.concat({ "static", code, lang, ade, qxzyl_unmapErrorCode(code) }, " ")
end
function M.getDynamicDesc(json, lang, ade, format)
    if format == "fail" then error("boom") end
    if format == "code" then return -52029 end
    if format == "zero" then return 0 end
    if format == "nothing" then return nil end
    if format == "count" then calls = (calls or 0) + 1 return tostring(calls) end
    local found = pcall(require, "notPreloaded")
    return table.concat({ json, lang, ade, format, tostring(qxxlatorlua_settings.key), package.path,
                          package.cpath, tostring(found), qxxlatorlua_name }, "|")
end
return M
)";
constexpr char kBrokenModule[] = "this is not Lua";

// N - 1 leaves out the terminating null of the literal. The record points into the caller's array,
// which therefore has to outlive it.
template <std::size_t N>
EmbeddedScript script(const char* fileName, const char (&text)[N], bool isTableModule = false) {
    return {fileName, reinterpret_cast<const unsigned char*>(text), N - 1, isTableModule};
}

// The second entry is not valid Lua, yet creation succeeds with it, which shows that a file
// without the .lua extension is not loaded as a module.
const EmbeddedScript kScripts[] = {script("testxlator.lua", kTestModule),
                                   script("README.txt", kBrokenModule)};
constexpr char kSettings[] = R"({"qxxlatorlua_xlator":"testxlator","qxxlatorlua_settings":{"key":"value"}})";

// A translator is released through its own function pointer, not by delete. unique_ptr skips the
// deleter for null, so a failed creation needs no special handling.
struct DestroyXlator {
    void operator()(Xlator* xlator) const { xlator->destroy(xlator); }
};
using XlatorOwner = std::unique_ptr<Xlator, DestroyXlator>;

XlatorOwner create(const char* settings, qxerr::Status& status, EmbeddedScripts scripts = kScripts) {
    return XlatorOwner(createLuaTranslator("test_xlator", settings, scripts, status));
}

// The text of a translator call, freed; "(null)" for none.
std::string take(char* text) {
    std::string result = text ? text : "(null)";
    // Size 0 makes the reallocation function free the text, so it must be copied first.
    reallocText(text, 0, nullptr, nullptr);
    return result;
}

std::string dynamicDesc(Xlator* xlator, const char* format, qxerr::Status& status) {
    // The module receives the two bytes of this number separately: 0x0102 arrives as lang 2 and
    // ade 1.
    return take(xlator->getDynamicDesc(xlator, "{\"a\":1}", 0x0102, format, reallocText, nullptr, &status));
}

bool contains(const qxerr::Status& status, const char* text) {
    return std::strstr(status.detailText(), text) != nullptr;
}

TEST(LuaTranslator, BridgesBothDescriptionsToTheModule) {
    qxerr::Status status;
    XlatorOwner xlator = create(kSettings, status);
    ASSERT_TRUE(xlator) << status.detailText();
    EXPECT_EQ(xlator->size, 32u);
    EXPECT_EQ(take(xlator->getStaticDesc(xlator.get(), static_cast<std::int32_t>(0xBFFA9406), 0x0201,
                                         reallocText, nullptr, &status)),
              "static -1074097146 1 2 -52006");
    // The two empty fields after value are package.path and package.cpath. With nothing to search,
    // require fails for a module that was not preloaded, hence false.
    EXPECT_EQ(dynamicDesc(xlator.get(), "json1", status), "{\"a\":1}|2|1|json1|value|||false|test_xlator");
    EXPECT_EQ(status.code, 0);
}

TEST(LuaTranslator, ACodeFromTheScriptBecomesTheStatus) {
    qxerr::Status status;
    XlatorOwner xlator = create(kSettings, status);
    ASSERT_TRUE(xlator);
    // A number instead of text means no description: 0 leaves the status clean, and any other
    // number becomes its code.
    EXPECT_EQ(dynamicDesc(xlator.get(), "zero", status), "(null)");
    EXPECT_EQ(status.code, 0);
    EXPECT_EQ(dynamicDesc(xlator.get(), "code", status), "(null)");
    EXPECT_EQ(status.code, -52029);
    EXPECT_TRUE(contains(status, "\"qxxlatorlua_debug\":{\"debug\":\"failed to get dynamic desc\"}"))
        << status.detailText();
}

TEST(LuaTranslator, LuaErrorsBecomeFailuresWithTheMessage) {
    // An error raised by the script and a nil result are treated alike: no text, and the same
    // failure code.
    for (const char* format : {"fail", "nothing"}) {
        qxerr::Status status;
        XlatorOwner xlator = create(kSettings, status);
        ASSERT_TRUE(xlator);
        EXPECT_EQ(dynamicDesc(xlator.get(), format, status), "(null)");
        EXPECT_EQ(status.code, -52003);
        EXPECT_TRUE(contains(status, "\"internal_error\":{\"api\":\"lua\",\"code\":")) << status.detailText();
        EXPECT_TRUE(contains(status, "failed to get dynamic desc"));
    }
    qxerr::Status status;
    XlatorOwner xlator = create(kSettings, status);
    dynamicDesc(xlator.get(), "fail", status);
    EXPECT_TRUE(contains(status, "testxlator.lua:7: boom")) << status.detailText();
    EXPECT_TRUE(contains(status, "stack traceback")) << "the framework's message handler adds the traceback";
}

TEST(LuaTranslator, SearchesOnlyTheConfiguredPath) {
    qxerr::Status status;
    XlatorOwner xlator = create(
        R"({"qxxlatorlua_xlator":"testxlator","qxxlatorlua_path":"/a;/b\\c/","qxxlatorlua_settings":{}})",
        status);
    ASSERT_TRUE(xlator) << status.detailText();
    EXPECT_EQ(dynamicDesc(xlator.get(), "json1", status),
              "{\"a\":1}|2|1|json1|nil|/a/?.lua;/b/c/?.lua||false|test_xlator");
}

// The test module counts its calls in a global, so that a count shows whether a translator runs in a
// state that served an earlier one.
std::string callCount(Xlator* xlator) {
    qxerr::Status status;
    return dynamicDesc(xlator, "count", status);
}

XlatorOwner createReused(const char* name, const char* settings = kSettings,
                         EmbeddedScripts scripts = kScripts) {
    qxerr::Status status;
    XlatorOwner xlator(createReusedLuaTranslator(name, settings, scripts, status));
    EXPECT_TRUE(xlator) << status.detailText();
    return xlator;
}

// Each translator made inside an expectation is destroyed at the end of that statement, and its
// state then becomes available to the next one.
TEST(LuaTranslator, AReusedStateServesTheNextTranslatorOfTheSameNameSettingsAndScripts) {
    EXPECT_EQ(callCount(createReused("reused_next").get()), "1");
    EXPECT_EQ(callCount(createReused("reused_next").get()), "2");
    // An equal copy of the entries in another array. It gets a fresh state, so the scripts are
    // matched by where they are, not by what they contain.
    const EmbeddedScript sameScriptsElsewhere[] = {kScripts[0], kScripts[1]};
    constexpr char kOtherSettings[] = R"({"qxxlatorlua_xlator":"testxlator","qxxlatorlua_settings":{}})";
    EXPECT_EQ(callCount(createReused("reused_other").get()), "1");
    EXPECT_EQ(callCount(createReused("reused_next", kOtherSettings).get()), "1");
    EXPECT_EQ(callCount(createReused("reused_next", kSettings, sameScriptsElsewhere).get()), "1");
    qxerr::Status status;
    EXPECT_EQ(callCount(create(kSettings, status).get()), "1") << "a translator not made for reuse";
    EXPECT_EQ(callCount(create(kSettings, status).get()), "1");
    // The count goes on from 2: the translators created in between, with other names, settings or
    // scripts or not meant for reuse, did not use this state.
    EXPECT_EQ(callCount(createReused("reused_next").get()), "3");
    EXPECT_EQ(dynamicDesc(createReused("reused_next").get(), "json1", status),
              "{\"a\":1}|2|1|json1|value|||false|reused_next");
}

TEST(LuaTranslator, AStateInWhichACallFailedIsNotReused) {
    XlatorOwner first = createReused("reused_failed");
    EXPECT_EQ(callCount(first.get()), "1");
    qxerr::Status status;
    dynamicDesc(first.get(), "fail", status);
    EXPECT_EQ(status.code, -52003);
    // The translator has to be gone before the next is created, otherwise a fresh state would
    // prove nothing about the failure.
    first.reset();
    EXPECT_EQ(callCount(createReused("reused_failed").get()), "1");
}

TEST(LuaTranslator, CreationFailuresNameTheirCause) {
    struct Case {
        const char* settings;
        EmbeddedScripts scripts;
        const char* debug;
    };
    const EmbeddedScript broken[] = {script("broken.lua", kBrokenModule)};
    // In order: settings that are not JSON, a module name that no script provides, and a .lua
    // script that does not compile.
    const Case cases[] = {
        {"not json", kScripts,
         "\"debug\":\"lua setupEnv failed\",\"name\":\"test_xlator\",\"registrationInfo\":\"not json\""},
        {R"({"qxxlatorlua_xlator":"missing"})", kScripts, "lua setupEnv failed"},
        {kSettings, broken, "failed to add embedded modules to preload table"},
    };
    for (const Case& c : cases) {
        qxerr::Status status;
        EXPECT_FALSE(create(c.settings, status, c.scripts));
        EXPECT_EQ(status.code, -52003);
        EXPECT_TRUE(contains(status, c.debug)) << status.detailText();
        EXPECT_TRUE(contains(status, "\"internal_error\":{\"api\":\"lua\""));
    }
    // Under a status that has already failed nothing is created, and the earlier code is kept.
    qxerr::Status failed;
    qxerr::Status::setCode(failed, -7);
    EXPECT_FALSE(create(kSettings, failed));
    EXPECT_EQ(failed.code, -7);
}

}  // namespace
}  // namespace qxxlator::lua
