#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/constants/PublicTerminalNames.h"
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

// The keys of the attribute table's entries in table order, each with the text of its entry: an entry
// reads ["<eight hex digits>"] = { ... } and runs to the next entry.
std::vector<std::pair<std::string, std::string>> attributeEntryTexts(const std::string& text) {
    std::vector<std::pair<std::string, std::size_t>> starts;
    for (std::size_t at = text.find("[\""); at != std::string::npos; at = text.find("[\"", at + 1)) {
        const std::string key = text.substr(at + 2, 8);
        if (key.find_first_not_of("0123456789ABCDEF") == std::string::npos &&
            text.compare(at + 10, 6, "\"] = {") == 0)
            starts.emplace_back(key, at);
    }
    std::vector<std::pair<std::string, std::string>> entries;
    for (std::size_t index = 0; index < starts.size(); ++index) {
        const std::size_t end = index + 1 < starts.size() ? starts[index + 1].second : text.size();
        entries.emplace_back(starts[index].first,
                             text.substr(starts[index].second, end - starts[index].second));
    }
    return entries;
}

std::map<std::string, std::string> attributeEntries(const std::string& text) {
    std::map<std::string, std::string> entries;
    for (auto& [key, entry] : attributeEntryTexts(text))
        entries.emplace(key, std::move(entry));
    return entries;
}

// A second entry of one key would silently replace the first in the table Lua builds.
TEST(AttributeTable, KeysEveryAttributeOnce) {
    const std::string text = scriptText("qxFgen_attributes_eng.lua");
    std::map<std::string, int> counts;
    for (const auto& [key, entry] : attributeEntryTexts(text))
        ++counts[key];
    for (const auto& [key, count] : counts)
        EXPECT_EQ(count, 1) << key;
}

// An entry without a display name gives only value names; the texts then name its attribute by number.
TEST(AttributeTable, HoldsTheDisplayNamesOfEveryAttribute) {
    const std::string text = scriptText("qxFgen_attributes_eng.lua");
    const std::string shortName = "shortName = \"";
    const std::map<std::string, std::string> entries = attributeEntries(text);
    std::size_t named = 0;
    for (const auto& [key, entry] : entries) {
        const std::size_t nameAt = entry.find(shortName);
        if (nameAt == std::string::npos)
            continue;
        const std::size_t nameStart = nameAt + shortName.size();
        const std::string name = entry.substr(nameStart, entry.find('"', nameStart) - nameStart);
        const auto id = static_cast<std::int32_t>(std::stol(key, nullptr, 16));
        EXPECT_EQ(name, qxVelmarQXFgenPlugin::attributeDisplayName(id)) << id;
        ++named;
    }
    EXPECT_EQ(named, 244u);
}

namespace fs = std::filesystem;

constexpr std::string_view kKeyPrefixes[] = {"k", "impexp_k", "QXFGEN_elaboration_"};
// The first literal of these is the error-constant text of a raise, not a key of its elaboration.
constexpr std::string_view kRaiseMacros[] = {"QXERR_SITE(", "QXERR_CONSTANT_SITE("};

bool isKeyCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// "kUsageTypeValue", "impexp_kUsageTypeSchemaErrorPath", "QXFGEN_elaboration_CannotOpenFile": a prefix,
// then an upper-case letter, then letters, digits and underscores only.
bool isKeyShaped(std::string_view literal) {
    for (std::string_view prefix : kKeyPrefixes) {
        if (literal.size() > prefix.size() && literal.starts_with(prefix) &&
            std::isupper(static_cast<unsigned char>(literal[prefix.size()])))
            return std::all_of(literal.begin(), literal.end(), isKeyCharacter);
    }
    return false;
}

bool isErrorConstantText(const std::string& text, std::size_t quote) {
    for (std::string_view macro : kRaiseMacros) {
        const std::size_t call = text.rfind(macro, quote);
        if (call != std::string::npos && text.find_first_of("\";", call + macro.size()) == quote)
            return true;
    }
    return false;
}

std::string withoutLineComments(std::ifstream& in) {
    std::string text;
    for (std::string line; std::getline(in, line);) {
        const std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line.compare(first, 2, "//") != 0)
            text += line + '\n';
    }
    return text;
}

// Every key-shaped literal of a source file with the file that holds it.
void collectKeys(const fs::path& file, std::map<std::string, std::string>& keys) {
    std::ifstream in(file);
    const std::string text = withoutLineComments(in);
    for (std::size_t open = text.find('"'); open != std::string::npos; open = text.find('"', open + 1)) {
        const std::size_t close = text.find_first_of("\"\n", open + 1);
        if (close == std::string::npos || text[close] != '"')
            continue;
        const std::string literal = text.substr(open + 1, close - open - 1);
        if (isKeyShaped(literal) && !isErrorConstantText(text, open))
            keys.emplace(literal, file.string());
        open = close;
    }
}

bool holdsABuild(const fs::path& folder) {
    return fs::exists(folder / "CMakeCache.txt") || folder.filename() == "build";
}

// The keys the driver's own code may write into an elaboration: those of every source file outside the
// tests, benchmarks, examples, platform stand-ins and build folders.
std::map<std::string, std::string> elaborationKeysOfTheSources() {
    static const std::set<std::string> kNotTheDriver = {"tests", "bench", "examples", "platform"};
    std::map<std::string, std::string> keys;
    for (const fs::directory_entry& top : fs::directory_iterator(QX_SOURCE_DIR)) {
        const std::string name = top.path().filename().string();
        if (!top.is_directory() || name.starts_with('.') || kNotTheDriver.count(name) || holdsABuild(top))
            continue;
        for (auto entry = fs::recursive_directory_iterator(top); entry != fs::recursive_directory_iterator();
             ++entry) {
            if (entry->is_directory() && holdsABuild(entry->path()))
                entry.disable_recursion_pending();
            const fs::path extension = entry->path().extension();
            if (entry->is_regular_file() && (extension == ".cpp" || extension == ".h"))
                collectKeys(entry->path(), keys);
        }
    }
    return keys;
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
              "102");
}

// A key without a text reaches the user as the key itself.
TEST_F(TermTables, HoldATextForEveryKeyTheDriverWrites) {
    const std::map<std::string, std::string> keys = elaborationKeysOfTheSources();
    ASSERT_TRUE(keys.count("kUsageTypeFilePath") && keys.count("kSidlInvalidFileHandle") &&
                keys.count("QXFGEN_elaboration_CannotOpenFile") &&
                keys.count("impexp_kUsageTypeSchemaErrorPath"))
        << "the sources were not found under " << QX_SOURCE_DIR;
    EXPECT_FALSE(keys.count("kFgenErrorInvalidLoopCount")) << "an error-constant text taken for a key";
    lua_State* state = lua_.get();
    lua_newtable(state);
    int index = 1;
    for (const auto& [key, file] : keys) {
        lua_pushstring(state, (key + " in " + file).c_str());
        lua_rawseti(state, -2, index++);
    }
    lua_setglobal(state, "driverKeys");
    EXPECT_EQ(lua_.run(R"(
        local english = require "commonTerms_eng"
        local missing = {}
        for _, entry in ipairs(driverKeys) do
            if not english.getString(string.match(entry, "^%S+")) then missing[#missing + 1] = entry end
        end
        return table.concat(missing, "\n")
    )"),
              "");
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

// Each "#define <name> <identifier>" of the public attribute header, as the name and the identifier.
std::map<std::string, std::int32_t> attributeIdentifiersOfTheHeader() {
    static const std::regex kDefinition(R"(^#define ([A-Z0-9_]+_ATTR_[A-Z0-9_]+) ([0-9]+) .*$)");
    std::ifstream in(fs::path(QX_SOURCE_DIR) / "api/include/qxFgenVelmarAttributes.h");
    std::map<std::string, std::int32_t> identifiers;
    std::smatch match;
    for (std::string line; std::getline(in, line);) {
        if (std::regex_match(line, match, kDefinition))
            identifiers.emplace(match[1].str(), std::stoi(match[2].str()));
    }
    return identifiers;
}

// A message names an attribute by its display name, and by its identifier in hexadecimal only where the
// translator's table has no entry for it: every identifier of the header has one, the same as the name
// the driver's own elaborations carry.
TEST_F(TermTables, NameEveryAttributeOfThePublicHeaderByItsDisplayName) {
    const std::map<std::string, std::int32_t> identifiers = attributeIdentifiersOfTheHeader();
    ASSERT_GT(identifiers.size(), 200u);
    lua_State* state = lua_.get();
    lua_newtable(state);
    int index = 1;
    for (const auto& [name, id] : identifiers) {
        char key[9];
        std::snprintf(key, sizeof key, "%08X", static_cast<unsigned>(id));
        lua_pushstring(state, (std::string(key) + " " + name).c_str());
        lua_rawseti(state, -2, index++);
    }
    lua_setglobal(state, "headerAttributes");
    EXPECT_EQ(lua_.run(R"(
        local attributes = require "qxFgen_attributes_eng"
        local missing = {}
        for _, entry in ipairs(headerAttributes) do
            local attribute = attributes.getAttribute(string.match(entry, "^%S+"))
            if not attribute or not attribute.shortName then missing[#missing + 1] = entry end
        end
        return table.concat(missing, "\n")
    )"),
              "");
    for (const auto& [name, id] : identifiers)
        EXPECT_STRNE(qxVelmarQXFgenPlugin::attributeDisplayName(id), "Not Available") << name;
}

// Each "#define QXFGEN_VAL_<name> <value>" of a public header, as "<name> <value>" with the value's
// parentheses left out.
std::vector<std::string> valueNamesDefinedIn(const char* header) {
    static const std::regex kDefinition(R"(^#define (QXFGEN_VAL_[A-Z0-9_]+) \(?(-?[0-9]+)\)?\s*$)");
    std::ifstream in(fs::path(QX_SOURCE_DIR) / "api/include" / header);
    EXPECT_TRUE(in.is_open()) << header;
    std::vector<std::string> names;
    std::smatch match;
    for (std::string line; std::getline(in, line);) {
        if (std::regex_match(line, match, kDefinition))
            names.push_back(match[1].str() + " " + match[2].str());
    }
    return names;
}

// What a C program reads in the public headers and what the error texts say cannot differ: the value
// names of the translator's attribute table are defined in the headers, each once, with the table's
// value, and the generated header defines no other.
TEST_F(TermTables, NameTheValuesOfTheAttributesAsThePublicHeadersDo) {
    lua_State* state = lua_.get();
    lua_newtable(state);
    int index = 1;
    for (const auto& [key, entry] : attributeEntries(scriptText("qxFgen_attributes_eng.lua"))) {
        lua_pushstring(state, key.c_str());
        lua_rawseti(state, -2, index++);
    }
    lua_setglobal(state, "attributeKeys");
    const std::string tableText = lua_.run(R"(
        local attributes = require "qxFgen_attributes_eng"
        local lines = {}
        for _, key in ipairs(attributeKeys) do
            for value, name in pairs(attributes.getAttribute(key).enums or {}) do
                lines[#lines + 1] = name .. " " .. value
            end
        end
        return table.concat(lines, "\n")
    )");
    std::set<std::string> table;
    std::istringstream tableLines(tableText);
    for (std::string line; std::getline(tableLines, line);)
        table.insert(line);
    ASSERT_GT(table.size(), 100u) << tableText;

    const std::vector<std::string> generated = valueNamesDefinedIn("qxFgenVelmarAttributes.h");
    std::map<std::string, std::vector<std::string>> definitions;
    for (const char* header : {"qxFgenVelmarAttributes.h", "qxFgenVelmar.h"}) {
        for (const std::string& definition : valueNamesDefinedIn(header))
            definitions[definition.substr(0, definition.find(' '))].push_back(definition);
    }
    std::vector<std::string> problems;
    for (const std::string& entry : table) {
        const std::vector<std::string>& defined = definitions[entry.substr(0, entry.find(' '))];
        if (defined != std::vector<std::string>{entry})
            problems.push_back("table: " + entry + ", headers: " + ::testing::PrintToString(defined));
    }
    for (const std::string& definition : generated) {
        if (!table.count(definition))
            problems.push_back("qxFgenVelmarAttributes.h defines " + definition +
                               ", which the table does not");
    }
    EXPECT_EQ(problems, std::vector<std::string>{});
}

// The terminal and clock-source names the public header lists are the driver's table of them, in its
// order, each under its own constant.
TEST(PublicHeader, ListsTheTerminalNamesOfTheDriversTable) {
    static const std::regex kDefinition(R"re(^#define QXFGEN_VAL_[A-Z0-9_]+_STR "([^"]*)"$)re");
    std::ifstream in(fs::path(QX_SOURCE_DIR) / "api/include/qxFgenVelmarAttributes.h");
    std::vector<std::string> listed;
    std::smatch match;
    for (std::string line; std::getline(in, line);) {
        if (std::regex_match(line, match, kDefinition))
            listed.push_back(match[1].str());
    }
    const std::vector<std::string> table(std::begin(qxVelmarQXFgenPlugin::terminalName::kAll),
                                         std::end(qxVelmarQXFgenPlugin::terminalName::kAll));
    EXPECT_EQ(listed, table);
    for (const char* name :
         {"ClkIn", "DDC_ClkIn", "OnboardClock", "PXI_Star", "PXI_Trig7", "PXI_Clk", "None"})
        EXPECT_NE(std::find(table.begin(), table.end(), name), table.end()) << name;
}

}  // namespace
}  // namespace qxzylate
