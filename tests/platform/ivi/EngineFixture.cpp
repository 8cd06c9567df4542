/*
 * Supplies the callbacks through which the engine reaches a test's driver side. They are plain
 * functions without a context argument, so the five driver callbacks find their state through
 * DriverModel::current, and a DriverModel must be alive whenever the engine calls one. Each of
 * those five logs its call before answering from the model; readText uses textToRead instead.
 */
#include "tests/platform/ivi/EngineFixture.h"

namespace ivitest {

DriverModel* DriverModel::current = nullptr;
std::string textToRead;

ViStatus driverRead(ViSession, ViSession, ViConstString channel, ViAttr id, ViInt32* value) {
    DriverModel& model = *DriverModel::current;
    model.note("read", channel);
    // A negative status withholds the value; a warning still delivers it and is returned.
    if (model.readStatus < 0)
        return model.readStatus;
    *value = model.at(channel, id).value;
    return model.readStatus;
}

ViStatus driverWrite(ViSession, ViSession, ViConstString channel, ViAttr id, ViInt32 value) {
    DriverModel& model = *DriverModel::current;
    model.note("write", channel, std::to_string(value));
    if (model.writeStatus < 0)
        return model.writeStatus;
    // A refused write stays in the call log but leaves the entry untouched.
    model.at(channel, id).value = value;
    model.at(channel, id).setByUser = true;
    return model.writeStatus;
}

ViStatus driverCheck(ViSession, ViConstString channel, ViAttr, ViInt32 value) {
    DriverModel& model = *DriverModel::current;
    model.note("check", channel, std::to_string(value));
    return model.checkStatus;
}

ViStatus driverCoerce(ViSession, ViConstString channel, ViAttr, ViInt32 value, ViInt32* coerced) {
    DriverModel& model = *DriverModel::current;
    model.note("coerce", channel, std::to_string(value));
    *coerced = value + model.coerceAdd;
    return VI_SUCCESS;
}

ViStatus driverReset(ViSession, ViSession, ViConstString channel, ViAttr id) {
    DriverModel& model = *DriverModel::current;
    model.note("reset", channel);
    DriverModel::Entry& entry = model.at(channel, id);
    entry.value = entry.defaultValue;
    entry.setByUser = false;
    return VI_SUCCESS;
}

ViStatus readText(ViSession vi, ViSession, ViConstString, ViAttr id, ViConstString) {
    return Ivi_SetValInStringCallback(vi, id, textToRead.c_str());
}

void addDriverAttribute(ViSession vi, ViAttr id, IviAttrFlags flags) {
    ViConstString channels = nullptr;
    // Channel 1 exists once the table is built, so further attributes can be added to the same
    // session without a second, refused build.
    if (Ivi_GetNthChannelString(vi, 1, &channels) != VI_SUCCESS) {
        ASSERT_EQ(Ivi_BuildChannelTable(vi, "0,1", VI_FALSE, nullptr), VI_SUCCESS);
    }
    ASSERT_EQ(Ivi_AddAttributeViInt32(vi, id, "QXFGEN_ATTR_TEST", 0, flags, driverRead, driverWrite, nullptr),
              VI_SUCCESS);
}

}  // namespace ivitest
