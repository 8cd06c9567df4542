// The driver plug-in as an application meets it: the shared library loaded by its file name, its
// sessions opened and closed through the exported functions, their IVI attributes read from the engine.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "api/include/qxFgenVelmar.h"
#include "cal/CalBoardExportTable.h"
#include "cal/CalDataExportTable.h"
#include "cal/CalSyncExportTable.h"
#include "platform/ivi/IviTesting.h"
#include "platform/ivi/ivi.h"
#include "platform/qxsysapi/testing/QxSysApiTesting.h"
#include "tests/api/LoadedPlugin.h"
#include "tests/foundation/qxxlator/TempDirectory.h"
#include "tests/support/ChildProgram.h"
#include "tests/support/StatusCodes.h"

namespace {

// DriverSetup comes last here so that a test can append another setting to it with a semicolon, as
// the language and length tests do.
constexpr char kSimulated6634[] = "Simulate=1,DriverSetup=Model:6634 (2CH)";

// The string value of an attribute of the whole session, as the engine answers it.
std::string stringAttribute(ViSession vi, ViAttr id) {
    // The zeroed buffer makes a failed read return an empty string. Only a negative IVI status is
    // an error, so the check below lets zero and positive ones through.
    ViChar value[256] = {};
    EXPECT_GE(Ivi_GetAttributeViString(vi, "", id, 0, sizeof value, value), 0) << id;
    return value;
}

ViInt32 int32Attribute(ViSession vi, ViAttr id) {
    // Starts at a value that no test expects, so a read that fails without writing cannot pass for
    // a right answer.
    ViInt32 value = -1;
    EXPECT_EQ(Ivi_GetAttributeViInt32(vi, "", id, 0, &value), VI_SUCCESS) << id;
    return value;
}

// The primary code of the error the engine holds for the handle. With VI_NULL it reads the error
// that belongs to no session, which is where a failed open leaves its own.
ViStatus storedError(ViSession vi) {
    ViStatus primary = 0;
    Ivi_GetErrorInfo(vi, &primary, VI_NULL, VI_NULL);
    return primary;
}

// Lists the dynamic symbols the library defines by running nm and keeping the text after the last
// space of each line: "0000000000001200 T qxFgenVelmar_init" gives "qxFgenVelmar_init". If nm
// cannot be started or prints nothing, the set is empty, and the tests that look for given names
// then fail.
std::set<std::string> exportedNames(const std::string& library) {
    std::set<std::string> names;
    std::unique_ptr<FILE, int (*)(FILE*)> listing(popen(("nm -D --defined-only " + library).c_str(), "r"),
                                                  pclose);
    char line[512];
    while (listing && std::fgets(line, sizeof line, listing.get())) {
        std::string text(line);
        // The newline that fgets keeps has to go, or no name would equal the one looked for.
        text.erase(text.find_last_not_of('\n') + 1);
        names.insert(text.substr(text.rfind(' ') + 1));
    }
    return names;
}

TEST(PluginLibrary, ExportsOnlyTheFourFamilies) {
    const std::set<std::string> names = exportedNames(QX_PLUGIN_LIBRARY);
    // These names must be present so that an empty listing fails here; the loop over the names
    // below would pass it without checking anything.
    for (const char* lifecycle : {"qxFgenVelmar_init", "qxFgenVelmar_close", "qxFgenVelmar_IviInit"})
        EXPECT_EQ(names.count(lifecycle), 1u) << lifecycle;
    for (const std::string& name : names) {
        // Searching backwards from position 0 can match only at the very start, so each comparison
        // is a prefix test.
        const bool inFamily = name.rfind("qxFgenVelmar_", 0) == 0 || name.rfind("GQ_qxFgenVelmar_", 0) == 0 ||
                              name.rfind("qxVelmarCal_", 0) == 0 ||
                              name.rfind("qxroco_ra_qx6634qxfgenplugin_", 0) == 0;
        EXPECT_TRUE(inFamily) << name;
    }
}

TEST(PluginLibrary, ExportsTheCalibrationInterface) {
    const std::set<std::string> names = exportedNames(QX_PLUGIN_LIBRARY);
    std::vector<std::string> expected = {"qxVelmarCal_GetDevicePathFromResourceName",
                                         "qxVelmarCal_OpenHardwareSession",
                                         "qxVelmarCal_OpenSimulatedSession",
                                         "qxVelmarCal_OpenSelfCalSession",
                                         "qxVelmarCal_OpenExternalCalSession",
                                         "qxVelmarCal_OpenUtilitySession",
                                         "qxVelmarCal_CloseSession",
                                         "qxVelmarCal_OpenUnreservedProgrammingSession",
                                         "qxVelmarCal_ReallocateStatus"};
// The table calls this macro once per function, and only the name is used: an entry GetScratch
// would add "qxVelmarCal_CalDataGetScratch". The nine names above and 24 table entries make the 33
// checked below, so a change in the table's length has to be made here too.
#define QX_CAL_DATA_EXPORT_NAME(name, parameters, arguments) expected.push_back("qxVelmarCal_CalData" #name);
    QX_CAL_DATA_EXPORTS(QX_CAL_DATA_EXPORT_NAME)
#undef QX_CAL_DATA_EXPORT_NAME
    EXPECT_EQ(expected.size(), 33u);
    for (const std::string& name : expected)
        EXPECT_EQ(names.count(name), 1u) << name;
}

TEST(PluginLibrary, ExportsTheBoardAccessAndSynchronisationCalibrationFunctions) {
    const std::set<std::string> names = exportedNames(QX_PLUGIN_LIBRARY);
    std::vector<std::string> expected;
// Both tables pass the same three arguments, so one macro serves them. Their names follow the
// prefix directly, without the CalData part of the data functions.
#define QX_CAL_EXPORT_NAME(name, parameters, arguments) expected.push_back("qxVelmarCal_" #name);
    QX_CAL_BOARD_EXPORTS(QX_CAL_EXPORT_NAME)
    QX_CAL_SYNC_EXPORTS(QX_CAL_EXPORT_NAME)
#undef QX_CAL_EXPORT_NAME
    for (const std::string& name : expected)
        EXPECT_EQ(names.count(name), 1u) << name;
}

TEST(PluginLibrary, ASimulatedCalibrationSessionOpensAndCloses) {
    std::uint64_t session = 0;
    // The calls below need a real handle, so the test stops here if the open fails. These calls
    // all pass null for the last argument and still report through their return value.
    ASSERT_EQ(QX_PLUGIN(qxVelmarCal_OpenSimulatedSession)(&session, nullptr), 0);
    std::uint32_t scratch = 1;
    EXPECT_EQ(QX_PLUGIN(qxVelmarCal_CalDataGetScratch)(session, 2, &scratch, nullptr), 0);
    EXPECT_EQ(QX_PLUGIN(qxVelmarCal_CloseSession)(session, nullptr), 0);
    // The first close ends the handle's life, so closing it again is refused as an unknown
    // session.
    EXPECT_EQ(QX_PLUGIN(qxVelmarCal_CloseSession)(session, nullptr), qxtest::kIviInvalidSessionHandle);
}

// Gives each test a freshly reset system interface and no stored error outside a session.
// GoogleTest builds a new fixture for every test, so the constructor runs before each one, and the
// destructor resets the interface again for whatever runs next in the process.
struct PluginSessionTest : ::testing::Test {
    PluginSessionTest() {
        qxsysapi::testing::reset();
        // Without this, an error left by an earlier test could satisfy a later check of the error
        // stored under VI_NULL.
        Ivi_ClearErrorInfo(VI_NULL);
    }
    ~PluginSessionTest() override { qxsysapi::testing::reset(); }
};

TEST_F(PluginSessionTest, AnIviSimulatedSessionDescribesItselfAndClosesWithItsIviSession) {
    // Later counts are compared with this one and not with zero, so sessions that something else
    // in the process holds open do not matter.
    const std::size_t sessionsBefore = ivitesting::openSessionCount();
    ViSession vi = VI_NULL;
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_InitWithOptions)(const_cast<ViRsrc>("PXI1Slot2"), VI_FALSE, VI_FALSE,
                                                      kSimulated6634, &vi),
              VI_SUCCESS);
    ASSERT_NE(vi, VI_NULL);
    // The attributes are read from the engine directly and not through the plug-in's own getters,
    // which shows that the handle the plug-in returned is an IVI session the engine knows.
    EXPECT_EQ(stringAttribute(vi, 1050512), "QX ZEDo-6634 (2CH)");
    EXPECT_EQ(stringAttribute(vi, 1050510), "Not Available");
    EXPECT_EQ(stringAttribute(vi, 1050514), "QX-FGEN Driver");
    EXPECT_EQ(stringAttribute(vi, 1050511), "Halvard");
    EXPECT_EQ(int32Attribute(vi, 1050515), 5);
    EXPECT_EQ(int32Attribute(vi, 1050516), 2);
    ViBoolean simulate = VI_FALSE;
    EXPECT_EQ(Ivi_GetAttributeViBoolean(vi, "", 1050005, 0, &simulate), VI_SUCCESS);
    EXPECT_EQ(simulate, VI_TRUE);

    // The three resets run one after another on the same session, so each must leave it usable for
    // the next call and for the close.
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_reset)(vi), VI_SUCCESS);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_ResetWithDefaults)(vi), VI_SUCCESS);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_ResetDevice)(vi), VI_SUCCESS);
    // This close ends the plug-in session and disposes the IVI session that the open created, so
    // the engine's count returns to where it began.
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_close)(vi), VI_SUCCESS);
    EXPECT_EQ(ivitesting::openSessionCount(), sessionsBefore);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_reset)(vi), qxtest::kIviInvalidSessionHandle)
        << "the engine no longer knows the handle";
}

TEST_F(PluginSessionTest, AFailedOpenLeavesAZeroHandleAndNoIviSession) {
    const std::size_t sessionsBefore = ivitesting::openSessionCount();
    // A nonzero start value shows that the failed open itself writes VI_NULL to the handle.
    ViSession vi = 77;
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_init)(const_cast<ViRsrc>("NoSuchBoard"), VI_TRUE, VI_FALSE, &vi),
              qxtest::kIviResourceUnknown);
    EXPECT_EQ(vi, VI_NULL);
    EXPECT_EQ(storedError(VI_NULL), qxtest::kIviResourceUnknown);
    // The name is unknown here too, yet the null handle pointer decides the code that is returned.
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_init)(const_cast<ViRsrc>("NoSuchBoard"), VI_FALSE, VI_FALSE, VI_NULL),
              qxtest::kIviNullPointer);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_InitWithOptions)(const_cast<ViRsrc>("PXI1Slot2"), VI_FALSE, VI_FALSE,
                                                      "Simulate=1,DriverSetup=Model:6634 (3CH)", &vi),
              qxtest::kIviResourceUnknown)
        << "a model outside the family";
    EXPECT_EQ(vi, VI_NULL);
    EXPECT_EQ(ivitesting::openSessionCount(), sessionsBefore);
}

TEST_F(PluginSessionTest, ARefusedMessageLanguageLeavesAZeroHandle) {
    const std::size_t sessionsBefore = ivitesting::openSessionCount();
    // The appended setting continues the DriverSetup list, so the model is valid and the language
    // code is what gets refused.
    const std::string options = std::string(kSimulated6634) + ";Language:xx";
    ViSession vi = 77;
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_InitWithOptions)(const_cast<ViRsrc>("PXI1Slot2"), VI_FALSE, VI_FALSE,
                                                      options.c_str(), &vi),
              qxtest::kIviInvalidValue);
    EXPECT_EQ(vi, VI_NULL);
    // Set again because the first open has left zero, which would hide a second open that never
    // writes the handle.
    vi = 77;
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_InitializeWithChannels)(const_cast<ViRsrc>("PXI1Slot2"), "0", VI_FALSE,
                                                             options.c_str(), &vi),
              qxtest::kIviInvalidValue);
    EXPECT_EQ(vi, VI_NULL);
    EXPECT_EQ(ivitesting::openSessionCount(), sessionsBefore);
}

namespace {

// A program of its own that loads the plug-in, given its path and a shared-state folder of its own.
qxtest::ChildOutcome runWithPlugin(const char* program, std::vector<std::string> arguments) {
    // Lives until runChildProgram has returned, so the folder is there for the child's whole run.
    const qxxlator::test::TempDirectory sharedState;
    // Placed in front of the scenario's own arguments, giving for example the program, the
    // plug-in, the folder and then "call-in-flight".
    arguments.insert(arguments.begin(), {program, QX_PLUGIN_LIBRARY, sharedState.path().string()});
    return qxtest::runChildProgram(std::move(arguments));
}

}  // namespace

// The static objects of the plug-in and of the IVI engine go at exit in an order neither chooses; a
// session still open then is closed before any of them goes.
TEST(PluginLibrary, AnApplicationReturningFromMainWithASessionOpenExitsCleanly) {
    // What happens during exit can be judged only from outside the process, so the session is left
    // open in a child and its status is examined here.
    const qxtest::ChildOutcome outcome = runWithPlugin(QX_SESSION_LEFT_OPEN, {});
    EXPECT_TRUE(outcome.exitedCleanly()) << "status " << outcome.status << "\n" << outcome.errors;
}

// A thread inside a call outlives exit(): the tables it reads are never destroyed. A calibration session
// left open is closed at exit as an IVI session is, so nothing of it leaks. The sanitizers of the build
// report what goes wrong; a race is caught by some runs, so each scenario runs a few times.
TEST(PluginLibrary, AnApplicationExitingWithACallInFlightOrACalibrationSessionOpenExitsCleanly) {
    constexpr int kRuns = 4;
    for (const char* scenario : {"call-in-flight", "calibration-session-open"}) {
        for (int run = 0; run < kRuns; ++run) {
            const qxtest::ChildOutcome outcome = runWithPlugin(QX_EXIT_WHILE_BUSY, {scenario});
            // Stops at the first bad run, so the message names the scenario and the run that
            // failed.
            ASSERT_TRUE(outcome.exitedCleanly())
                << scenario << " run " << run << ": status " << outcome.status << "\n"
                << outcome.errors;
        }
    }
}

TEST_F(PluginSessionTest, OptionStringsUpTo255CharactersAreTakenLongerOnesRefusedWhole) {
    std::string options = kSimulated6634;
    // The size is read before anything is appended: 39 characters of options and 8 of ";Token0:"
    // leave 208 zeros to reach 255. The open accepts the unknown Token0 setting, so length alone
    // decides the outcome.
    options += ";Token0:" + std::string(255 - options.size() - 8, '0');
    ASSERT_EQ(options.size(), 255u);
    ViSession vi = VI_NULL;
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_InitWithOptions)(const_cast<ViRsrc>("PXI1Slot2"), VI_FALSE, VI_FALSE,
                                                      options.c_str(), &vi),
              VI_SUCCESS);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_close)(vi), VI_SUCCESS);
    // One more zero among the zeros makes 256 characters without changing the form of the string.
    options.insert(options.size() - 1, "0");
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_InitWithOptions)(const_cast<ViRsrc>("PXI1Slot2"), VI_FALSE, VI_FALSE,
                                                      options.c_str(), &vi),
              static_cast<ViStatus>(0xBFFA0010));
    // The handle was passed to close by value and still held its old number, so zero here was
    // written by the refused open.
    EXPECT_EQ(vi, VI_NULL);
}

TEST_F(PluginSessionTest, TheClassDriverOpensAndClosesThePluginSessionOfItsOwnIviSession) {
    ViSession vi = VI_NULL;
    ASSERT_EQ(Ivi_SpecificDriverNew("qxFgen", kSimulated6634, &vi), VI_SUCCESS);
    // The engine knows this handle already, but the plug-in has no session for it until IviInit
    // attaches one.
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_reset)(vi), qxtest::kIviInvalidSessionHandle);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_IviInit)(const_cast<ViRsrc>("PXI1Slot2"), VI_FALSE, VI_FALSE, vi),
              VI_SUCCESS);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_reset)(vi), VI_SUCCESS);
    // Unlike qxFgenVelmar_close, this ends only the plug-in's session; the handle stays valid in
    // the engine, and its creator must still dispose it.
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_IviClose)(vi), VI_SUCCESS);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_IviClose)(vi), qxtest::kIviInvalidSessionHandle);
    EXPECT_EQ(Ivi_Dispose(vi), VI_SUCCESS) << "the IVI session stays the class driver's";
}

TEST_F(PluginSessionTest, CloseOfAHandleWithoutPluginSessionReportsItAndStillDisposes) {
    ViSession vi = VI_NULL;
    ASSERT_EQ(Ivi_SpecificDriverNew("qxFgen", "", &vi), VI_SUCCESS);
    // The error is returned, but the IVI session goes all the same, so a caller must not dispose
    // the handle after this call even though it failed.
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_close)(vi), qxtest::kIviInvalidSessionHandle);
    EXPECT_NE(Ivi_Dispose(vi), VI_SUCCESS) << "already disposed";
}

}  // namespace
