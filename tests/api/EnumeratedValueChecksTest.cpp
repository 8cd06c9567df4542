// A check of every value the public header lists for a writable enumerated attribute answers what a write
// of it and the commit after it answer on a fresh session, code and text, on every instance it is set on,
// on one channel and two: a value the board never takes is refused by the check as by the commit, and a
// check leaves the session committing. The header says "No board takes" of exactly the values a commit
// refuses whatever else is set.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "foundation/constants/AttributeEnumerations.h"
#include "tests/api/HeaderAttributes.h"
#include "tests/api/ModelSession.h"
#include "tests/support/StatusCodes.h"

namespace qxtest {
namespace {
namespace enumeratedValueChecks {

// Every name a line's scope is written on: each channel, the session, or each instance.
std::vector<std::string> instancesOf(ViSession vi, const HeaderAttribute& line) {
    if (line.scope == "per session")
        return {""};
    std::vector<std::string> names;
    if (line.scope == "per channel") {
        ViInt32 channels = 0;
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetAttributeViInt32)(vi, "", IVI_ATTR_CHANNEL_COUNT, &channels),
                  VI_SUCCESS);
        for (ViInt32 channel = 0; channel < channels; ++channel)
            names.push_back(std::to_string(channel));
        return names;
    }
    const std::string table = repeatedCapabilityOf(line);
    for (ViInt32 index = 1;; ++index) {
        ViConstString name = nullptr;
        if (Ivi_GetNthRepCapName(vi, table.c_str(), index, &name) != VI_SUCCESS || name == nullptr ||
            *name == '\0')
            break;
        names.push_back(name);
    }
    Ivi_ClearErrorInfo(vi);
    EXPECT_FALSE(names.empty()) << table;
    return names;
}

// What a check of the value on every name of `written` answers: the write's refusal, or the commit's once
// the write was taken on each (every channel, for an attribute the same on every channel).
StoredError writeAndCommit(const std::string& model, const std::vector<std::string>& written, ViAttr id,
                           ViInt32 value) {
    ModelSession s(model);
    for (const std::string& instance : written) {
        if (QX_PLUGIN(qxFgenVelmar_SetAttributeViInt32)(s.vi, instance.c_str(), id, value) != VI_SUCCESS)
            return takeStoredError(s.vi);
    }
    if (commit(s.vi) == VI_SUCCESS)
        return {};
    return takeStoredError(s.vi);
}

// One channel string that names each of `names`.
std::string listOf(const std::vector<std::string>& names) {
    std::string list;
    for (const std::string& name : names)
        list += (list.empty() ? "" : ",") + name;
    return list;
}

StoredError check(const std::string& model, const std::string& instance, ViAttr id, ViInt32 value) {
    ModelSession s(model);
    if (QX_PLUGIN(qxFgenVelmar_CheckAttributeViInt32)(s.vi, instance.c_str(), id, value) == VI_SUCCESS) {
        EXPECT_EQ(commit(s.vi), VI_SUCCESS)
            << "a passed check left the session refusing its commit: " << takeStoredError(s.vi).elaboration;
        return {};
    }
    const StoredError refusal = takeStoredError(s.vi);
    EXPECT_EQ(commit(s.vi), VI_SUCCESS)
        << "a refused check left the session refusing its commit: " << takeStoredError(s.vi).elaboration;
    return refusal;
}

// The values the public header says no board takes of the attribute: the names of the "No board takes"
// comment under its heading, as the header defines them.
std::set<ViInt32> untakenInHeader(const std::string& attribute) {
    static const std::string header = [] {
        std::ifstream in(QX_SOURCE_DIR "/api/include/qxFgenVelmarAttributes.h");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    std::size_t heading = header.find("\n/* " + attribute + " */");
    if (heading == std::string::npos)
        heading = header.find("\n/* " + attribute + ":");
    if (heading == std::string::npos)
        return {};
    static const std::string kNote = "*/\n/* No board takes ";
    const std::size_t note = header.find(kNote, heading);
    if (note == std::string::npos || note != header.find("*/", heading))
        return {};
    const std::size_t end = header.find("*/", note + kNote.size());
    const std::string names = header.substr(note + kNote.size(), end - note - kNote.size());
    std::set<ViInt32> values;
    static const std::regex kName("QXFGEN_VAL_[A-Z0-9_]+");
    for (auto name = std::sregex_iterator(names.begin(), names.end(), kName); name != std::sregex_iterator();
         ++name) {
        std::smatch definition;
        const std::regex line("\n#define " + name->str() + " (-?[0-9]+)\n");
        EXPECT_TRUE(std::regex_search(header, definition, line)) << name->str();
        values.insert(std::stoi(definition[1]));
    }
    return values;
}

// The header's note is true: a value it says no board takes is refused by a check, and one that a fresh
// session refuses as a value, at its Set or at the commit after it, is one it names. A commit that refuses
// for what the value needs elsewhere (a frequency list to play) is no answer about the value.
void expectTheHeaderNotesIt(const HeaderAttribute& line, ViInt32 value, const StoredError& committed,
                            const StoredError& checked) {
    const bool untaken = untakenInHeader(line.name).contains(value);
    if (untaken) {
        EXPECT_LT(checked.code, VI_SUCCESS) << "the header says no board takes it";
    }
    if (committed.code == kIviInvalidValue) {
        EXPECT_TRUE(untaken) << "the header does not say no board takes it";
    }
}

TEST(EnumeratedValueChecks, ACheckOfEveryListedValueAnswersAsAWriteAndCommit) {
    for (const char* model : kModels) {
        const ModelSession probe(model);
        std::size_t refusedByTheBoard = 0;
        for (const HeaderAttribute& line : headerAttributes()) {
            if (!line.writable() || line.type != IVI_VAL_INT32)
                continue;
            const std::vector<std::string> instances = instancesOf(probe.vi, line);
            for (const std::string& instance : instances) {
                const std::vector<std::string> written =
                    line.sameOnEveryChannel ? instances : std::vector<std::string>{instance};
                for (const ViInt32 value : valuesOf(line.id)) {
                    SCOPED_TRACE(std::string(model) + ": " + line.name + " = " + std::to_string(value) +
                                 " on \"" + instance + "\"");
                    const StoredError committed = writeAndCommit(model, written, line.id, value);
                    const StoredError checked =
                        check(model, line.sameOnEveryChannel ? listOf(written) : instance, line.id, value);
                    EXPECT_EQ(checked.code, committed.code);
                    EXPECT_EQ(checked.elaboration, committed.elaboration);
                    expectTheHeaderNotesIt(line, value, committed, checked);
                    refusedByTheBoard += committed.code == kIviInvalidValue ? 1 : 0;
                }
            }
        }
        EXPECT_GT(refusedByTheBoard, 0u) << model;
    }
}

}  // namespace enumeratedValueChecks
}  // namespace
}  // namespace qxtest
