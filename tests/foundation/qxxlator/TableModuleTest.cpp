// A table module seen through translator states, deferred libraries and settings decoded ahead.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/qxxlator/Xlator.h"
#include "foundation/qxxlator/lua/LuaTranslator.h"

namespace qxxlator::lua::tablemoduletest {
namespace {

constexpr char kSharedTerms[] = R"(local strings = { hello = "Hello", nested = { deep = { 1, 2 } } }
local calls = 0
local M = { encoding = "utf-8" }
function M.getString(key) return strings[key] end
function M.nested() return strings.nested end
function M.counted() calls = calls + 1 return calls end
function M.fail() error("no such term") end
function M.each(visit) for key in pairs(strings) do visit(key) end return "visited" end
function M.lister() return function() return "listed" end end
return M
)";

// The static description reads the table module, the dynamic one the libraries and the settings.
constexpr char kTranslator[] = R"(local M = {}
function M.getStaticDesc(code, lang, ade)
    local terms = require "sharedterms"
    local seen = 0
    local visited = terms.each(function() seen = seen + 1 end)
    local ok, message = pcall(terms.fail)
    return table.concat({ terms.encoding, terms.getString("hello"), tostring(terms.getString("none")),
        terms.nested().deep[2], visited, seen, terms.lister()(), message, terms.counted() }, "|")
end
function M.getDynamicDesc(json, lang, ade, format)
    local unopened = rawget(_G, "io") == nil and rawget(_G, "lfs") == nil and rawget(_G, "math") == nil
    return table.concat({ tostring(unopened), type(io.write), tostring(require("lfs") == lfs),
        tostring(math.floor(2.5)), tostring(qxxlatorlua_settings.key) }, "|")
end
return M
)";

template <std::size_t N>
EmbeddedScript script(const char* fileName, const char (&text)[N], bool isTableModule) {
    // N counts the literal's terminating zero, which is not part of the script.
    return {fileName, reinterpret_cast<const unsigned char*>(text), N - 1, isTableModule};
}

// The translator is picked by the settings, and it reaches the second script through require
// "sharedterms", the file name without its ending. Just that second script is marked as a table
// module.
const EmbeddedScript kScripts[] = {script("tabletest.lua", kTranslator, false),
                                   script("sharedterms.lua", kSharedTerms, true)};

// A translator is released through its own destroy function. unique_ptr skips the deleter for
// null, so a failed creation needs no special care.
struct DestroyXlator {
    void operator()(Xlator* xlator) const { xlator->destroy(xlator); }
};
using XlatorOwner = std::unique_ptr<Xlator, DestroyXlator>;

XlatorOwner create(const char* settings, qxerr::Status& status) {
    return XlatorOwner(createLuaTranslator("table_test", settings, kScripts, status));
}

// The text was allocated through reallocText, so it is freed the same way, with size 0, after
// being copied. A null answer becomes "(null)" and shows up in a failed comparison.
std::string take(char* text) {
    std::string result = text ? text : "(null)";
    reallocText(text, 0, nullptr, nullptr);
    return result;
}

std::string staticDesc(Xlator* xlator, qxerr::Status& status) {
    return take(xlator->getStaticDesc(xlator, 1, 0, reallocText, nullptr, &status));
}

std::string dynamicDesc(Xlator* xlator, qxerr::Status& status) {
    return take(xlator->getDynamicDesc(xlator, "{}", 0, "json1", reallocText, nullptr, &status));
}

constexpr char kSettings[] = R"({"qxxlatorlua_xlator":"tabletest","qxxlatorlua_settings":{"key":"value"}})";

// Everything but the call count reads as if the module were loaded in the state; the count shows that
// both states call one module.
TEST(TableModule, AnswersThroughItsProxyAsTheModuleItself) {
    qxerr::Status status;
    XlatorOwner first = create(kSettings, status);
    XlatorOwner second = create(kSettings, status);
    ASSERT_TRUE(first && second) << status.detailText();
    const std::string firstText = staticDesc(first.get(), status);
    const std::string secondText = staticDesc(second.get(), status);
    ASSERT_EQ(status.code, 0) << status.detailText();
    // The fields follow the order in getStaticDesc: "none" is no key and reads as nil, deep[2] is
    // 2, and the visitor saw two keys, hello and nested. The error keeps the position inside the
    // module's own script. The call count comes last so that it can be split off.
    const std::string common = "utf-8|Hello|nil|2|visited|2|listed|sharedterms.lua:7: no such term|";
    ASSERT_EQ(firstText.substr(0, common.size()), common);
    ASSERT_EQ(secondText.substr(0, common.size()), common);
    // Comparing the two counts with each other keeps the test independent of the count the module
    // starts from.
    EXPECT_EQ(std::stoi(secondText.substr(common.size())), std::stoi(firstText.substr(common.size())) + 1);
}

TEST(TableModule, DeferredLibrariesOpenOnFirstUse) {
    qxerr::Status status;
    // The translator must be new, since a library opened by an earlier call would already be
    // visible.
    XlatorOwner xlator = create(kSettings, status);
    ASSERT_TRUE(xlator) << status.detailText();
    // rawget bypasses metamethods, so the leading true shows that io, lfs and math were absent
    // before their first use. The following fields then use each of them: io.write is a function,
    // require gives the same table as the global lfs, and floor(2.5) is 2.
    EXPECT_EQ(dynamicDesc(xlator.get(), status), "true|function|true|2|value");
}

// A JSON null decodes to the decoder's own null value, which only the state's own decoder can give.
TEST(TableModule, SettingsThatCannotBeCopiedAreDecodedInTheState) {
    qxerr::Status status;
    XlatorOwner xlator =
        create(R"({"qxxlatorlua_xlator":"tabletest","qxxlatorlua_settings":{"key":null}})", status);
    ASSERT_TRUE(xlator) << status.detailText();
    // The last field reads null and not nil, so the key is present in the settings and holds the
    // decoder's null value.
    EXPECT_EQ(dynamicDesc(xlator.get(), status), "true|function|true|2|null");
}

}  // namespace
}  // namespace qxxlator::lua::tablemoduletest
