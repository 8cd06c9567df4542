/* Reaches the installed driver through its public header only. */
#include <stdio.h>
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
    return 0;
}
