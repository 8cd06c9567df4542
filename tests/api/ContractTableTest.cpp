// The contract table: every exported function from each precondition, with its sound arguments and with
// the first wrong argument of each kind, on one and two channels.
#include <gtest/gtest.h>

#include <limits>

#include "tests/api/ContractTable.h"
#include "tests/api/LoadedPlugin.h"

namespace contractTable {

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

void expectCommitRefuses(Args& a, const char* script) {
    QX_PLUGIN(qxFgenVelmar_AbortGeneration)(a.vi);
    QX_PLUGIN(qxFgenVelmar_ConfigureOutputMode)(a.vi, QXFGEN_VAL_OUTPUT_SCRIPT);
    QX_PLUGIN(qxFgenVelmar_SetAttributeViString)(a.vi, "", QXFGEN_ATTR_SCRIPT_TO_GENERATE, script);
    EXPECT_LT(QX_PLUGIN(qxFgenVelmar_Commit)(a.vi), 0) << "a refused script write stored " << script;
    QX_PLUGIN(qxFgenVelmar_ConfigureOutputMode)(a.vi, QXFGEN_VAL_OUTPUT_ARB);
    QX_PLUGIN(qxFgenVelmar_ClearError)(a.vi);
}

// Every writable ViReal64 attribute with an infinity, every ViBoolean with 2.
void addAttributeValueRows(std::vector<ExtraRow>& rows) {
    static std::vector<std::string> labels;
    labels.reserve(1024);
    for (const HeaderAttribute& attribute : headerAttributes()) {
        if (!attribute.writable)
            continue;
        const std::string where = firstScopeName(attribute.scope);
        const auto add = [&](const char* function, const std::string& label, double value) {
            labels.push_back(attribute.name + label);
            rows.push_back({function, labels.back().c_str(), Precondition::kFresh,
                            {{2, static_cast<double>(attribute.id)}, {3, value}}, {{1, where}},
                            {numberText(value), attribute.name, std::to_string(attribute.id)}});
        };
        if (attribute.type == IVI_VAL_REAL64) {
            add("qxFgenVelmar_SetAttributeViReal64", "PlusInf", kInf);
            add("qxFgenVelmar_SetAttributeViReal64", "MinusInf", -kInf);
        }
        if (attribute.type == IVI_VAL_BOOLEAN)
            add("qxFgenVelmar_SetAttributeViBoolean", "Is2", 2);
    }
}

}  // namespace

std::vector<ExtraRow> extraRows() {
    std::vector<ExtraRow> rows = {
        {"qxFgenVelmar_SetAttributeViInt32", "TerminalConfiguration301", Precondition::kFuncGenerating,
         {{2, QXFGEN_ATTR_TERMINAL_CONFIGURATION}, {3, 301}}, {}, {"301", "TERMINAL_CONFIGURATION"}},
        {"qxFgenVelmar_SetAttributeViInt32", "FuncFrequencyOnTheFly", Precondition::kFuncGenerating, {}, {}, {},
         nullptr},
        {"qxFgenVelmar_SetAttributeViReal64", "FuncFrequency2MHz", Precondition::kFuncGenerating,
         {{2, QXFGEN_ATTR_FUNC_FREQUENCY}, {3, 2e6}}, {{1, "0"}}, {}},
        {"qxFgenVelmar_ConfigureOutputMode", "ArbWhileFuncGenerating", Precondition::kFuncGenerating,
         {{1, QXFGEN_VAL_OUTPUT_ARB}}, {}, {"1", "outputMode", "OUTPUT_MODE"}},
        {"qxFgenVelmar_WriteScript", "SecondScriptBad", Precondition::kFresh, {},
         {{2, "script first generate named end script script second generate nosuchwaveform end script"}},
         {"nosuchwaveform"}, [](Args& a, const FunctionLine&) { expectCommitRefuses(a, "first"); }},
        {"qxFgenVelmar_CreateWaveformF64", "Sample1p5", Precondition::kFresh, {}, {}, {"1.5"}},
        {"qxFgenVelmar_SetAttributeViReal64", "LoadImpedance0", Precondition::kFuncGenerating,
         {{2, QXFGEN_ATTR_LOAD_IMPEDANCE}, {3, 0}}, {}, {"0", "LOAD_IMPEDANCE"}, nullptr, true},
        {"qxFgenVelmar_ChangeExtCalPassword", "WrongOldPassword", Precondition::kFresh, {},
         {{1, "wrong-old-password"}, {2, "new"}}, {"oldPassword", "password"}},
        {"qxVelmarCal_ChangeExternalCalPassword", "WrongOldPassword", Precondition::kFresh, {},
         {{3, "wrong-old-password"}, {2, "new"}}, {"oldPassword", "password"}},
        {"qxVelmarCal_GetConfigurationOffsetNullCode", "CoarseMinus1", Precondition::kFresh, {{4, -1}}, {},
         {"-1", "coarseAtten"}},
        {"qxVelmarCal_WriteNcoSineWave", "PhaseNaN", Precondition::kFresh,
         {{4, std::numeric_limits<double>::quiet_NaN()}}, {}, {"nan", "phase"}},
        {"qxVelmarCal_WriteNcoSquareWave", "DutyCycleInf", Precondition::kFresh, {{7, kInf}}, {},
         {"inf", "dutyCycle"}},
    };
    // The sample of 1.5 in place of the sound 0.5.
    rows[5].texts.clear();
    addAttributeValueRows(rows);
    return rows;
}

class ContractTable : public ::testing::TestWithParam<Row> {};

TEST_P(ContractTable, HoldsItsContract) {
    runRow(GetParam());
}

std::vector<Row> allRows() {
    std::vector<Row> rows = rowsOf("6634 (1CH)", false);
    for (Row& row : rowsOf("6634 (2CH)", false))
        rows.push_back(std::move(row));
    for (Row& row : rowsOf("Sim", true))
        rows.push_back(std::move(row));
    return rows;
}

INSTANTIATE_TEST_SUITE_P(EveryFunction, ContractTable, ::testing::ValuesIn(allRows()),
                         [](const ::testing::TestParamInfo<Row>& info) { return info.param.name; });

}  // namespace contractTable
