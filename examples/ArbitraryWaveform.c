/* One period of a sine computed here, written as doubles into the board's waveform memory for every channel
 * of the session and generated ten times on channel 0. */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>

#include "ExampleSession.h"

/* At the requested rate one pass of 1000 samples lasts 1000 / 100e6 s = 10 microseconds, a 100 kHz
   sine, and ten passes last 100 microseconds. */
#define SAMPLES_PER_CHANNEL 1000
#define SAMPLE_RATE 100.0e6
#define REPETITIONS 10

int main(void) {
    static ViReal64 sine[SAMPLES_PER_CHANNEL];
    ViReal64* interleaved;
    ViInt32 values = 0;
    const double pi = 3.14159265358979323846;
    ViInt32 maxWaveforms = 0, quantum = 0, minSamples = 0, maxSamples = 0;
    ViInt32 handle = -1;
    ViSession vi;
    int i;

    /* The divisor is the sample count, not the last index, so the period ends one step before
       returning to zero and repeats join without a doubled sample. Samples 250 and 750 hold the
       peaks, 0.9 and -0.9. */
    for (i = 0; i < SAMPLES_PER_CHANNEL; ++i)
        sine[i] = 0.9 * sin(2.0 * pi * i / SAMPLES_PER_CHANNEL);

    vi = exampleOpen(
        "arbitrary waveform: a sine of 1000 samples per channel computed by the program, at 100 MS/s");
    exampleCheck(vi, qxFgenVelmar_ConfigureOutputMode(vi, QXFGEN_VAL_OUTPUT_ARB),
                 "output mode: arbitrary waveform");
    /* The limits are only printed, so a new SAMPLES_PER_CHANNEL has to be chosen to fit them. */
    exampleCheck(vi,
                 qxFgenVelmar_QueryArbWfmCapabilities(vi, &maxWaveforms, &quantum, &minSamples, &maxSamples),
                 "ask the board for its waveform limits");
    printf("    up to %d waveforms of %d to %d samples per channel, in multiples of %d\n", (int)maxWaveforms,
           (int)minSamples, (int)maxSamples, (int)quantum);
    examplePrintInt32(vi, "", QXFGEN_ATTR_MEMORY_SIZE, "waveform memory of the board in bytes");

    exampleCheck(vi, qxFgenVelmar_ConfigureSampleRate(vi, SAMPLE_RATE), "sample rate: 100 MS/s");
    /* On two channels values becomes 2000. No null check is needed, because the helper ends the
       program when memory runs out. */
    interleaved = exampleInterleaved(vi, sine, SAMPLES_PER_CHANNEL, &values);
    exampleCheck(vi, qxFgenVelmar_CreateWaveformF64(vi, "", values, interleaved, &handle),
                 "write the sine (F64) of every channel, interleaved, into the board's waveform memory");
    free(interleaved);
    examplePrintWritten(vi, "the sine", SAMPLES_PER_CHANNEL, values);
    printf("    waveform handle %d\n", (int)handle);
    exampleCheck(vi, qxFgenVelmar_ConfigureArbWaveform(vi, "0", handle, 1.0, 0.0),
                 "channel 0 generates that waveform, gain 1, offset 0");
    exampleCheck(vi, qxFgenVelmar_ConfigureTriggerMode(vi, "", QXFGEN_VAL_SINGLE), "trigger mode: single");
    /* The printed text spells out the count, so it has to change together with REPETITIONS. */
    exampleCheck(vi, qxFgenVelmar_SetAttributeViInt32(vi, "0", QXFGEN_ATTR_ARB_REPEAT_COUNT, REPETITIONS),
                 "repeat the waveform 10 times");
    examplePrintInt32(vi, "0", QXFGEN_ATTR_ARB_WAVEFORM_HANDLE, "waveform handle channel 0 generates");
    examplePrintReal64(vi, "0", QXFGEN_ATTR_ARB_SAMPLE_RATE, "sample rate in samples per second");

    exampleGenerate(vi, 10000, "wait until generation is done (at most 10 s)");
    /* exampleGenerate has already stopped generation, so channel 0 no longer plays the waveform
       when its memory is freed. */
    exampleCheck(vi, qxFgenVelmar_ClearArbWaveform(vi, handle), "free the waveform's memory");
    exampleClose(vi);
    return 0;
}
