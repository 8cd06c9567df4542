#include <gtest/gtest.h>

#include <set>
#include <string>

#include "foundation/qxerr/AttributeDisplayName.h"
#include "foundation/qxzylate/ZylatorTranslator.h"
#include "tests/foundation/qxxlator/LuaTestState.h"

namespace qxzylate {
namespace {

std::string scriptText(const char* fileName) {
    for (const qxxlator::lua::EmbeddedScript& script : zylatorScripts()) {
        if (std::string(script.fileName) == fileName)
            return {reinterpret_cast<const char*>(script.bytes), script.size};
    }
    ADD_FAILURE() << fileName << " is not embedded";
    return {};
}

// Each entry of the table reads ["<eight hex digits>"] = { ... shortName = "<name>".
TEST(AttributeTable, HoldsTheDisplayNamesOfEveryAttribute) {
    const std::string text = scriptText("qxFgen_attributes_eng.lua");
    const std::string shortName = "shortName = \"";
    std::set<std::string> keys;
    for (std::size_t at = text.find("[\""); at != std::string::npos; at = text.find("[\"", at + 1)) {
        const std::string key = text.substr(at + 2, 8);
        if (key.find_first_not_of("0123456789ABCDEF") != std::string::npos ||
            text.compare(at + 10, 6, "\"] = {") != 0)
            continue;
        keys.insert(key);
        const std::size_t nameStart = text.find(shortName, at) + shortName.size();
        const std::string name = text.substr(nameStart, text.find('"', nameStart) - nameStart);
        const auto id = static_cast<std::int32_t>(std::stol(key, nullptr, 16));
        EXPECT_EQ(name, qxVelmarQXFgenPlugin::attributeDisplayName(id)) << id;
    }
    EXPECT_EQ(keys.size(), 225u);
}

// The term tables and the language utilities, run in a state of their own.
class TermTables : public ::testing::Test {
protected:
    TermTables() {
        lua_State* state = lua_.get();
        lua_getglobal(state, "package");
        lua_getfield(state, -1, "preload");
        for (const qxxlator::lua::EmbeddedScript& script : zylatorScripts()) {
            std::string module = script.fileName;
            module.resize(module.size() - 4);
            luaL_loadbuffer(state, reinterpret_cast<const char*>(script.bytes), script.size, script.fileName);
            lua_setfield(state, -2, module.c_str());
        }
        lua_settop(state, 0);
    }

    qxxlator::test::LuaTestState lua_;
};

TEST_F(TermTables, TranslateOnlyKeysOfTheEnglishTable) {
    EXPECT_EQ(lua_.run(R"(
        local english = require "commonTerms_eng"
        local count = 0
        english.print(function() count = count + 1 end)
        local problems = { count }
        for _, lll in ipairs({ "fra", "deu", "jpn" }) do
            local terms = require("commonTerms_" .. lll)
            assert(terms.encoding == "utf-8")
            terms.print(function(line)
                local key = string.match(line, "^(%S+) = ")
                if not english.getString(key) then problems[#problems + 1] = lll .. ":" .. key end
            end)
        end
        return table.concat(problems, " ")
    )"),
              "66");
}

TEST_F(TermTables, ConvertLanguageNamesBothWays) {
    EXPECT_EQ(lua_.run(R"(
        local u = require "qxzyl_utilities"
        local out = {}
        for _, lll in ipairs({ "eng", "fra", "deu", "jpn", "kor", "chs" }) do
            out[#out + 1] = u.convertLangShortToLong(lll)
            assert(u.convertLangLongToShort(u.convertLangShortToLong(lll)) == lll)
        end
        out[#out + 1] = u.convertLangShortToLong("zzz")
        return table.concat(out, ",")
    )"),
              "English,French,German,Japanese,Korean,ChineseS,Zzzzzzz");
}

TEST_F(TermTables, KnowTheValueNamesOfAnAttribute) {
    EXPECT_EQ(lua_.run(R"(
        local attributes = require "qxFgen_attributes_eng"
        local mode = attributes.getAttribute("001312D1")
        return table.concat({ attributes.encoding, mode.shortName, mode.enums["102"], tostring(attributes.getAttribute("0000002A")),
                              tostring(require("qxzyl_defaultAttrTable").getAttribute("001312D1")) }, ",")
    )"),
              "utf-8,Output Mode,QXFGEN_VAL_OUTPUT_SCRIPT,nil,nil");
}

}  // namespace
}  // namespace qxzylate
