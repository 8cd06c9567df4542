/* Reaches the installed driver through its public header only. QX6634_VERSION is the version its
 * package gives. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "qxFgenVelmar.h"

/* One failure of each family, with the sentence the installed explanation files give it. */
static const struct {
    ViStatus code;
    const char* sentence;
} kFailures[] = {
    {(ViStatus)0xBFFA0010, "The value is outside the range the attribute or parameter accepts."},
    {(ViStatus)0xBFFA829D, "The waveform named is not in the board's memory."},
    {(ViStatus)0xBFFA9406,
     "A file, folder or other resource the driver needs cannot be opened; check that it "
     "exists and its permissions."},
};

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
    const ViStatus failed = qxFgenVelmar_ClearArbWaveform(vi, 12345);
    qxFgenVelmar_GetError(vi, &code, (ViInt32)sizeof text, text);
    qxFgenVelmar_close(vi);
    printf("0x%08X: %s\n", (unsigned)failed, text);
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
        qxFgenVelmar_close(vi);
        printf("%s: revision 0x%08X \"%s\", version %d.%d\n", kOptions[i], (unsigned)revision, driverRevision,
               (int)major, (int)minor);
        char* rest = NULL;
        const long expectedMajor = strtol(QX6634_VERSION, &rest, 10);
        const long expectedMinor = strtol(rest + 1, NULL, 10);
        if (revision != VI_SUCCESS || strcmp(driverRevision, QX6634_VERSION) != 0 ||
            majorRead != VI_SUCCESS || minorRead != VI_SUCCESS || major != expectedMajor ||
            minor != expectedMinor)
            return 0;
    }
    return 1;
}

int main(void) {
    ViInt32 code = -1;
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
    return 0;
}
