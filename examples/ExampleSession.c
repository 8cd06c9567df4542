/*
 * Carries out the steps the example programs share: open a session, check driver statuses, print
 * values, generate and close. Apart from error lookups and closing, driver statuses pass through
 * stopAtFailure, which ends the process on a negative one, so code after a check can count on
 * success. exampleOpen comes first and exampleClose last, since the helpers between them work on
 * the open session.
 */
#include "ExampleSession.h"

#include <stdio.h>
#include <stdlib.h>

/* The description of the last failure on vi (of no session for vi 0); the IVI convention asks for the
 * size first. */
static void printDriverError(ViSession vi, ViStatus status) {
    ViStatus code = status;
    ViChar fallback[256] = "";
    /* With size 0 and no buffer the answer is the length needed; a zero or negative answer leaves
       description null and leads to the fallback. */
    const ViStatus size = qxFgenVelmar_GetError(vi, &code, 0, VI_NULL);
    char* description = size > 0 ? malloc((size_t)size) : NULL;
    if (description != NULL && qxFgenVelmar_GetError(vi, &code, size, description) == VI_SUCCESS) {
        fprintf(stderr, "  error 0x%08X: %s\n", (unsigned)code, description);
    } else {
        /* Looks up status rather than code, which the GetError calls may have overwritten. */
        qxFgenVelmar_GetErrorMessage(vi, status, (ViInt32)sizeof fallback, fallback);
        fprintf(stderr, "  error 0x%08X: %s\n", (unsigned)status, fallback);
    }
    free(description);
}

ViSession exampleOpen(const char* title) {
    ViSession vi = VI_NULL;
    printf("== %s\n", title);
    /* VI_NULL goes in rather than vi: C does not fix the order in which arguments are evaluated,
       so vi could be read before the open fills it. */
    exampleCheck(
        VI_NULL,
        qxFgenVelmar_InitWithOptions((ViRsrc)EXAMPLE_RESOURCE, VI_FALSE, VI_TRUE, EXAMPLE_OPTIONS, &vi),
        "open a session on the simulated board " EXAMPLE_RESOURCE " (" EXAMPLE_OPTIONS ")");
    printf("    the session has %d channels\n", (int)exampleChannelCount(vi));
    return vi;
}

/* Ends the program at a failure; answers whether the status is a warning (printed with its text). */
static int stopAtFailure(ViSession vi, ViStatus status, const char* step) {
    if (status < 0) {
        fprintf(stderr, "FAILED: %s\n", step);
        /* The text is fetched before the close, while the session it is asked from still exists. */
        printDriverError(vi, status);
        if (vi != VI_NULL)
            qxFgenVelmar_close(vi);
        exit(EXIT_FAILURE);
    }
    if (status > 0) {
        ViChar message[256] = "";
        qxFgenVelmar_GetErrorMessage(vi, status, (ViInt32)sizeof message, message);
        printf("  %s (warning 0x%08X: %s)\n", step, (unsigned)status, message);
        return 1;
    }
    return 0;
}

/* The driver call is evaluated as an argument, so it has already run when its step is printed. A
   warning's line already names the step, hence the test. */
void exampleCheck(ViSession vi, ViStatus status, const char* step) {
    if (!stopAtFailure(vi, status, step))
        printf("  %s\n", step);
}

ViInt32 exampleChannelCount(ViSession vi) {
    ViInt32 channels = 0;
    stopAtFailure(vi, qxFgenVelmar_GetAttributeViInt32(vi, "", IVI_ATTR_CHANNEL_COUNT, &channels),
                  "read the session's channel count");
    return channels;
}

ViReal64* exampleInterleaved(ViSession vi, const ViReal64* samples, ViInt32 samplesPerChannel,
                             ViInt32* values) {
    const ViInt32 channels = exampleChannelCount(vi);
    ViReal64* interleaved = malloc((size_t)samplesPerChannel * (size_t)channels * sizeof *interleaved);
    ViInt32 k, i;
    if (interleaved == NULL) {
        fprintf(stderr, "FAILED: no memory for %d samples on %d channels\n", (int)samplesPerChannel,
                (int)channels);
        qxFgenVelmar_close(vi);
        exit(EXIT_FAILURE);
    }
    /* With two channels samples[1] goes to interleaved[2] and interleaved[3], and 1000 samples per
       channel give *values = 2000. */
    for (k = 0; k < samplesPerChannel; ++k) {
        for (i = 0; i < channels; ++i)
            interleaved[i + k * channels] = samples[k];
    }
    *values = samplesPerChannel * channels;
    return interleaved;
}

void examplePrintWritten(ViSession vi, const char* waveform, ViInt32 samplesPerChannel, ViInt32 values) {
    printf("    %s: %d values written, %d samples per channel on %d channels\n", waveform, (int)values,
           (int)samplesPerChannel, (int)exampleChannelCount(vi));
}

void examplePrintGeneration(ViSession vi, const char* moment) {
    ViInt32 state = 0;
    ViBoolean done = VI_FALSE;
    stopAtFailure(vi, qxFgenVelmar_GetHardwareState(vi, &state), "read the board's generation state");
    stopAtFailure(vi, qxFgenVelmar_IsDone(vi, &done), "ask the board whether generation is done");
    printf("    %s: hardware state %d, generation %s\n", moment, (int)state, done ? "done" : "running");
}

void exampleGenerate(ViSession vi, ViInt32 maxTime, const char* waitStep) {
    exampleCheck(vi, qxFgenVelmar_InitiateGeneration(vi), "start generation");
    examplePrintGeneration(vi, "after the start");
    if (waitStep != NULL) {
        exampleCheck(vi, qxFgenVelmar_WaitUntilDone(vi, maxTime), waitStep);
        examplePrintGeneration(vi, "after the wait");
    }
    /* Also runs after a finished wait; without a wait this is what ends continuous generation. If
       the wait fails, exampleCheck closes the session and exits before reaching this line. */
    exampleCheck(vi, qxFgenVelmar_AbortGeneration(vi), "stop generation");
    examplePrintGeneration(vi, "after the stop");
}

void examplePrintInt32(ViSession vi, const char* channel, ViAttr attribute, const char* name) {
    ViInt32 value = 0;
    stopAtFailure(vi, qxFgenVelmar_GetAttributeViInt32(vi, channel, attribute, &value), name);
    printf("    %s: %d\n", name, (int)value);
}

void examplePrintReal64(ViSession vi, const char* channel, ViAttr attribute, const char* name) {
    ViReal64 value = 0.0;
    stopAtFailure(vi, qxFgenVelmar_GetAttributeViReal64(vi, channel, attribute, &value), name);
    /* %g keeps six significant digits, so a rate of 100.0e6 prints as 1e+08. */
    printf("    %s: %g\n", name, value);
}

void exampleClose(ViSession vi) {
    const ViStatus status = qxFgenVelmar_close(vi);
    /* exampleCheck would close the session a second time on a failure, so the status is handled
       here and the error is looked up without a session. */
    if (status < 0) {
        fprintf(stderr, "FAILED: close the session\n");
        printDriverError(VI_NULL, status);
        exit(EXIT_FAILURE);
    }
    printf("  session closed\n");
}
