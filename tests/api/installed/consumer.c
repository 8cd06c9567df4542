/* Reaches the installed driver through its public headers only. QX6634_VERSION is the version its
 * package gives. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "qxFgenVelmar.h"
#include "qxVelmarCal.h"

/* One failure of each family, with the sentence the installed explanation files give it. */
static const struct {
    /* describesAFailedCall picks its entry by index and relies on the missing waveform staying
       second. */
    ViStatus code;
    /* main compares the whole text with this sentence, so any change of wording or punctuation in
       the installed files fails the program. */
    const char* sentence;
} kFailures[] = {
    {(ViStatus)0xBFFA0010, "The value is outside the range the attribute or parameter accepts."},
    {(ViStatus)0xBFFA829D, "The waveform named is not in the board's memory."},
    {(ViStatus)0xBFFA9406,
     "A file, folder or other resource the driver needs cannot be opened; check that it "
     "exists and its permissions."},
};

/* A text shorter than the start does not match, because the comparison stops at its terminating
   zero. */
static int startsWith(const char* text, const char* start) {
    return strncmp(text, start, strlen(start)) == 0;
}

/* A real failure on a simulated session reads its sentence before the detail. */
static int describesAFailedCall(void) {
    ViSession vi = VI_NULL;
    ViStatus code = 0;
    ViChar text[1024] = "";
    if (qxFgenVelmar_InitWithOptions((ViRsrc) "PXI1Slot2", VI_FALSE, VI_FALSE,
                                     "Simulate=1,DriverSetup=Model:6634 (2CH)", &vi) != VI_SUCCESS)
        return 0;
    /* No waveform has been created in this session, so the handle 12345 names none and the call
       has to fail. */
    const ViStatus failed = qxFgenVelmar_ClearArbWaveform(vi, 12345);
    /* The error is read through the session, so this comes before the close. */
    qxFgenVelmar_GetError(vi, &code, (ViInt32)sizeof text, text);
    qxFgenVelmar_close(vi);
    printf("0x%08X: %s\n", (unsigned)failed, text);
    /* Only the start is compared because the detail follows the sentence. The code stored in the
       session also has to equal the one the call returned. */
    return failed == kFailures[1].code && code == failed && startsWith(text, kFailures[1].sentence);
}

/* The driver's revision on simulated boards of one and two channels: the package's version, whose first
 * two numbers are the major and minor versions. */
static int answersItsVersion(void) {
    static const char* const kOptions[] = {"Simulate=1,DriverSetup=Model:6634 (1CH)",
                                           "Simulate=1,DriverSetup=Model:6634 (2CH)"};
    for (size_t i = 0; i < sizeof kOptions / sizeof kOptions[0]; ++i) {
        ViSession vi = VI_NULL;
        ViChar driverRevision[256] = "";
        ViChar firmwareRevision[256] = "";
        ViInt32 major = -1;
        ViInt32 minor = -1;
        if (qxFgenVelmar_InitWithOptions((ViRsrc) "PXI1Slot2", VI_FALSE, VI_FALSE, kOptions[i], &vi) !=
            VI_SUCCESS)
            return 0;
        const ViStatus revision = qxFgenVelmar_revision_query(vi, driverRevision, firmwareRevision);
        const ViStatus majorRead =
            qxFgenVelmar_GetAttributeViInt32(vi, "", IVI_ATTR_SPECIFIC_DRIVER_MAJOR_VERSION, &major);
        const ViStatus minorRead =
            qxFgenVelmar_GetAttributeViInt32(vi, "", IVI_ATTR_SPECIFIC_DRIVER_MINOR_VERSION, &minor);
        /* Closing before anything is judged means the later returns leave no session open. */
        qxFgenVelmar_close(vi);
        printf("%s: revision 0x%08X \"%s\", version %d.%d\n", kOptions[i], (unsigned)revision, driverRevision,
               (int)major, (int)minor);
        char* rest = NULL;
        /* strtol leaves rest at the first character after the major number, and rest + 1 steps
           over the dot: "2.5.1" would give 2, then 5. The version therefore has to contain at
           least one dot. */
        const long expectedMajor = strtol(QX6634_VERSION, &rest, 10);
        const long expectedMinor = strtol(rest + 1, NULL, 10);
        if (revision != VI_SUCCESS || strcmp(driverRevision, QX6634_VERSION) != 0 ||
            majorRead != VI_SUCCESS || minorRead != VI_SUCCESS || major != expectedMajor ||
            minor != expectedMinor)
            return 0;
    }
    return 1;
}

/* Returns VI_NULL when the open fails, which callers test before any other call. A session that is
   returned is the caller's to close. */
static ViSession openSimulated(void) {
    ViSession vi = VI_NULL;
    if (qxFgenVelmar_InitWithOptions((ViRsrc) "PXI1Slot2", VI_FALSE, VI_FALSE,
                                     "Simulate=1,DriverSetup=Model:6634 (2CH)", &vi) != VI_SUCCESS)
        return VI_NULL;
    return vi;
}

/* A waveform-data-type object of the program's own, as the header describes it: its table of operations
 * first, then whatever it keeps. */
#define OBJECT_VALUES 64
/* The header has to stay first: the driver is handed its address, and describeRamp converts that
   address back to the whole object. */
struct RampObject {
    qxFgenVelmar_WdtWaveform header;
    ViReal64 interval;
    ViReal64 values[OBJECT_VALUES];
};

static ViInt32 describeRamp(qxFgenVelmar_WdtWaveform* waveform, ViInt32 request,
                            qxFgenVelmar_WdtDescription* description) {
    const struct RampObject* ramp = (const struct RampObject*)waveform;
    /* Any request other than the describing one is refused with a negative result, before the
       record is touched. */
    if (request != QXFGEN_WDT_DESCRIBE_REQUEST)
        return -1;
    description->dT = ramp->interval;
    description->sampleCount = OBJECT_VALUES;
    /* Lends the object's own array without copying, so the object has to stay alive and unchanged
       while the driver reads it. */
    description->samples = ramp->values;
    return 0;
}

/* The designated initialiser leaves every earlier slot null, and the table ends at the describing
   slot. */
static const qxFgenVelmar_WdtDescribe kRampOperations[QXFGEN_WDT_DESCRIBE_SLOT + 1] = {
    [QXFGEN_WDT_DESCRIBE_SLOT] = describeRamp};

/* The three functions that take such an object: its interval sets the sample rate, and its values are
 * every channel's, interleaved, as a write of doubles takes them. */
static int writesWaveformObjects(void) {
    /* The interval of 1.0e-6 seconds stands for 1e6 samples a second, the rate checked at the end. */
    struct RampObject ramp = {{kRampOperations}, 1.0e-6, {0.0}};
    ViInt32 handle = -1, allocated = -1, channels = 0;
    ViReal64 rate = 0.0;
    int i;
    /* Ramps from -0.5 up to 0.484375 at i = 63, so the values stay inside -1 to 1. */
    for (i = 0; i < OBJECT_VALUES; ++i)
        ramp.values[i] = -0.5 + (double)i / OBJECT_VALUES;
    const ViSession vi = openSimulated();
    if (vi == VI_NULL)
        return 0;
    /* The only one of the object calls that passes VI_TRUE, so the rate read back next comes from
       this object's interval. */
    const ViStatus created = qxFgenVelmar_CreateWaveformWDT(vi, "", &ramp.header, VI_TRUE, &handle);
    qxFgenVelmar_GetAttributeViReal64(vi, "0", QXFGEN_ATTR_ARB_SAMPLE_RATE, &rate);
    qxFgenVelmar_GetAttributeViInt32(vi, "", IVI_ATTR_CHANNEL_COUNT, &channels);
    const ViStatus named = qxFgenVelmar_WriteNamedWaveformWDT(vi, "", "fromObject", &ramp.header, VI_FALSE);
    /* The allocation counts samples per channel, while the object holds the values of all
       channels: 64 over two channels is 32. If the count was not read it is still 0; the test
       avoids dividing by it and passes a size of 0 instead. */
    const ViStatus allocation =
        qxFgenVelmar_AllocateWaveform(vi, "", channels > 0 ? OBJECT_VALUES / channels : 0, &allocated);
    const ViStatus written = qxFgenVelmar_WriteWDTWaveform(vi, "", allocated, &ramp.header, VI_FALSE);
    /* The first write used up the whole allocation, so the same write again finds no room and has
       to fail. */
    const ViStatus full = qxFgenVelmar_WriteWDTWaveform(vi, "", allocated, &ramp.header, VI_FALSE);
    qxFgenVelmar_close(vi);
    printf(
        "waveform objects: created 0x%08X at %g S/s, named 0x%08X, allocated 0x%08X, written 0x%08X, "
        "written again 0x%08X\n",
        (unsigned)created, rate, (unsigned)named, (unsigned)allocation, (unsigned)written, (unsigned)full);
    /* The rate may differ from 1e6 by up to 0.1 percent, since it is read back from the session.
       The second write has to be negative, which is how these status codes mark an error. */
    return created == VI_SUCCESS && handle >= 0 && rate > 0.999e6 && rate < 1.001e6 && named == VI_SUCCESS &&
           allocation == VI_SUCCESS && written == VI_SUCCESS && full < 0;
}

/* The user standard waveform takes the size the header names, and no other. */
static int definesTheUserStandardWaveform(void) {
    /* Static storage keeps the array off the stack whatever size the header gives. */
    static ViReal64 period[QXFGEN_VAL_USER_STANDARD_WAVEFORM_SIZE];
    int i;
    for (i = 0; i < QXFGEN_VAL_USER_STANDARD_WAVEFORM_SIZE; ++i)
        period[i] = -1.0 + 2.0 * i / QXFGEN_VAL_USER_STANDARD_WAVEFORM_SIZE;
    const ViSession vi = openSimulated();
    if (vi == VI_NULL)
        return 0;
    const ViStatus defined =
        qxFgenVelmar_DefineUserStandardWaveform(vi, "", QXFGEN_VAL_USER_STANDARD_WAVEFORM_SIZE, period);
    /* Passes the same data with a count one too small, so the size is the only reason for the
       refusal. */
    const ViStatus shorter =
        qxFgenVelmar_DefineUserStandardWaveform(vi, "", QXFGEN_VAL_USER_STANDARD_WAVEFORM_SIZE - 1, period);
    const ViStatus cleared = qxFgenVelmar_ClearUserStandardWaveform(vi, "");
    qxFgenVelmar_close(vi);
    printf("user standard waveform: defined 0x%08X, one sample short 0x%08X, cleared 0x%08X\n",
           (unsigned)defined, (unsigned)shorter, (unsigned)cleared);
    return defined == VI_SUCCESS && shorter == (ViStatus)0xBFFA4098 && cleared == VI_SUCCESS;
}

/* A reallocation written from the header's description alone, over realloc. */
static bool reallocateWithRealloc(qxVelmarCal_Status* status, int32_t capacity) {
    /* A capacity of 0 is the request to free. Clearing the pointer and capacity as well leaves the
       record ready for use again and makes a second free harmless. */
    if (capacity == 0) {
        free(status->detail);
        status->detail = NULL;
        status->capacity = 0;
        return true;
    }
    /* Has to come before the cast below, which would turn a negative capacity into a huge unsigned
       one. */
    if (capacity < 0)
        return false;
    /* The block is never shrunk: a request for 16 bytes on a record holding 64 succeeds and
       changes nothing. */
    if ((uint32_t)capacity <= status->capacity)
        return true;
    /* The result goes into its own variable because a failed realloc returns NULL but keeps the
       old block, which status->detail must still own. On a fresh record detail is NULL, and
       realloc then acts as malloc. */
    char* grown = realloc(status->detail, (size_t)capacity);
    if (grown == NULL)
        return false;
    status->detail = grown;
    status->capacity = (uint32_t)capacity;
    return true;
}

/* A calibration call that fails reports into the caller's record through the record's reallocation: the
 * driver's own, or the caller's. */
static int reportsIntoTheCallersStatusRecord(void) {
    bool (*const reallocations[])(qxVelmarCal_Status*, int32_t) = {qxVelmarCal_ReallocateStatus,
                                                                   reallocateWithRealloc};
    size_t k;
    for (k = 0; k < sizeof reallocations / sizeof reallocations[0]; ++k) {
        /* The record starts with no buffer at all, so any detail found in it later was allocated
           through the function given here. */
        qxVelmarCal_Status status = {0, 0, reallocations[k], NULL};
        /* No calibration session is opened in this program, so the handle 12345 makes the call
           fail. */
        const int32_t code = qxVelmarCal_CloseSession(12345, &status);
        /* The detail is tested for NULL before its first character is read. Its length has to be
           strictly below the capacity so that the terminating zero fits too. */
        const int reported = code < 0 && status.code == code && status.detail != NULL &&
                             status.detail[0] == '{' && strlen(status.detail) < status.capacity;
        printf("calibration status record %u: 0x%08X, %s\n", (unsigned)k, (unsigned)status.code,
               status.detail != NULL ? status.detail : "(no detail)");
        /* Freed through the same function that allocated it, so a block never reaches another
           allocator's free. This runs before the checks below, so an early return leaks nothing. */
        const bool freed = status.reallocate(&status, 0);
        if (!reported || !freed || status.detail != NULL || status.capacity != 0)
            return 0;
    }
    /* With no record to work on, the driver's reallocation has to answer false. */
    return !qxVelmarCal_ReallocateStatus(NULL, 16);
}

/* Each failed check returns its own number, 1 to 10, so the exit code alone tells which one
   stopped the run; 0 means all passed. */
int main(void) {
    ViInt32 code = -1;
    /* Both outputs start with wrong values, so the first check passes only if the call really
       writes a code of 0 and an empty text. */
    ViChar text[256] = "stale";
    if (qxFgenVelmar_error_query(VI_NULL, &code, text) != 0x3FFA0068 || code != 0 || text[0] != '\0')
        return 1;
    if (qxFgenVelmar_ErrorHandler(VI_NULL, (ViStatus)0xBFFA1190, text) != VI_SUCCESS || strlen(text) == 0)
        return 2;
    /* The driver's own translator answers, not the fallback text of a failed translation. */
    if (strstr(text, "Could not retrieve error description") != NULL)
        return 3;
    printf("%s\n", text);
    for (size_t i = 0; i < sizeof kFailures / sizeof kFailures[0]; ++i) {
        /* Asked without a session, so the sentence has to come from the code alone. The text is
           compared whole, as no detail is expected after it. */
        if (qxFgenVelmar_error_message(VI_NULL, kFailures[i].code, text) != VI_SUCCESS)
            return 4;
        printf("0x%08X: %s\n", (unsigned)kFailures[i].code, text);
        if (strcmp(text, kFailures[i].sentence) != 0)
            return 5;
    }
    if (!describesAFailedCall())
        return 6;
    if (!answersItsVersion())
        return 7;
    if (!writesWaveformObjects())
        return 8;
    if (!definesTheUserStandardWaveform())
        return 9;
    if (!reportsIntoTheCallersStatusRecord())
        return 10;
    return 0;
}
