// A check of an attribute value answers what a write of it would answer for the attribute's access and
// channel, and for a value the attribute never takes, on a board of one channel and of two; it writes
// nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "api/include/qxFgenVelmar.h"
#include "tests/api/LoadedPlugin.h"
#include "tests/support/StatusCodes.h"

namespace attributeChecksTest {

// A check and the write of the same value, each on a session and a channel string; the write, or the
// commit after it, refuses as the check does.
struct CheckedWrite {
    const char* what;
    const char* channel;
    std::function<ViStatus(ViSession, const char*)> check;
    std::function<ViStatus(ViSession, const char*)> write;
    ViStatus refusal;
};

// A row whose check and write are the exports named `check` and `set`, of type `Export`, both called with
// `value`; they are looked up when called, as the table is made before the plug-in is loaded.
template <class Export, class Value>
CheckedWrite typedRow(const char* what, const char* channel, ViAttr id, Value value, ViStatus refusal,
                      const char* check, const char* set) {
    const auto call = [=](const char* exportName) {
        return [=](ViSession vi, const char* name) {
            return qxtest::LoadedPlugin::get().function<Export>(exportName)(vi, name, id, value);
        };
    };
    return {what, channel, call(check), call(set), refusal};
}

template <class Value>
CheckedWrite int32Row(const char* what, const char* channel, ViAttr id, Value value, ViStatus refusal) {
    return typedRow<decltype(::qxFgenVelmar_SetAttributeViInt32)>(
        what, channel, id, static_cast<ViInt32>(value), refusal, "qxFgenVelmar_CheckAttributeViInt32",
        "qxFgenVelmar_SetAttributeViInt32");
}

CheckedWrite real64Row(const char* what, const char* channel, ViAttr id, ViReal64 value, ViStatus refusal) {
    return typedRow<decltype(::qxFgenVelmar_SetAttributeViReal64)>(what, channel, id, value, refusal,
                                                                   "qxFgenVelmar_CheckAttributeViReal64",
                                                                   "qxFgenVelmar_SetAttributeViReal64");
}

CheckedWrite stringRow(const char* what, const char* channel, ViAttr id, const char* value,
                       ViStatus refusal) {
    return typedRow<decltype(::qxFgenVelmar_SetAttributeViString)>(what, channel, id, value, refusal,
                                                                   "qxFgenVelmar_CheckAttributeViString",
                                                                   "qxFgenVelmar_SetAttributeViString");
}

CheckedWrite booleanRow(const char* what, const char* channel, ViAttr id, ViBoolean value, ViStatus refusal) {
    return typedRow<decltype(::qxFgenVelmar_SetAttributeViBoolean)>(what, channel, id, value, refusal,
                                                                    "qxFgenVelmar_CheckAttributeViBoolean",
                                                                    "qxFgenVelmar_SetAttributeViBoolean");
}

const CheckedWrite kRefusedWrites[] = {
    int32Row("trigger mode outside its values", "", QXFGEN_ATTR_TRIGGER_MODE, 99, qxtest::kIviInvalidValue),
    int32Row("binary alignment, read only", "0", IVIFGEN_ATTR_BINARY_ALIGNMENT, 16,
             qxtest::kIviAttrNotWritable),
    int32Row("sample bit resolution, read only", "0", IVIFGEN_ATTR_SAMPLE_BIT_RESOLUTION, 16,
             qxtest::kIviAttrNotWritable),
    int32Row("sparse marker count, read only", "Marker0", IVIFGEN_ATTR_SPARSEMARKER_COUNT, 1,
             qxtest::kIviAttrNotWritable),
    real64Row("pre-amplifier attenuation, not supported", "", QXFGEN_ATTR_PRE_AMPLIFIER_ATTENUATION, 1.0,
              qxtest::kIviAttributeNotSupported),
    real64Row("gain of a channel no board has", "7", QXFGEN_ATTR_ARB_GAIN, 1.0,
              qxtest::kIviUnknownChannelName),
    stringRow("identification query response, not supported", "", QXFGEN_ATTR_ID_QUERY_RESPONSE, "x",
              qxtest::kIviAttributeNotSupported),
    booleanRow("marker event latched status, not supported", "Marker0",
               QXFGEN_ATTR_MARKER_EVENT_LATCHED_STATUS, VI_TRUE, qxtest::kIviAttributeNotSupported),
};

const char* const kModelOptions[] = {"Simulate=1,DriverSetup=Model:6634 (1CH)",
                                     "Simulate=1,DriverSetup=Model:6634 (2CH)"};

TEST(AttributeChecks, ACheckRefusesWhatTheWriteRefusesAndWritesNothing) {
    for (const char* model : kModelOptions) {
        for (const CheckedWrite& row : kRefusedWrites) {
            SCOPED_TRACE(std::string(model) + ": " + row.what);
            qxsysapi::testing::reset();
            ViSession vi = VI_NULL;
            ASSERT_EQ(qxtest::PluginExports::open(qxtest::kSimulatedResourceName, model, &vi), VI_SUCCESS);
            ViStatus code = VI_SUCCESS;
            EXPECT_EQ(row.check(vi, row.channel), row.refusal);
            EXPECT_NE(qxtest::errorText(vi, code).find(row.channel), std::string::npos);
            EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_Commit)(vi), VI_SUCCESS);
            const ViStatus write = row.write(vi, row.channel);
            const ViStatus commit = write == VI_SUCCESS ? QX_PLUGIN(qxFgenVelmar_Commit)(vi) : write;
            EXPECT_EQ(commit, row.refusal);
            qxtest::PluginExports::close(vi);
            qxsysapi::testing::reset();
        }
    }
}

}  // namespace attributeChecksTest
