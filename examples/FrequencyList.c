/* A sine that steps through four frequencies, each for a set time, from the board's oscillator. */
#include <stdio.h>

#include "ExampleSession.h"

/* This count sizes both arrays, goes to the driver as the list's length and bounds the print loop.
   Raising it without adding values would leave trailing steps of 0 Hz for 0 s, because C fills
   missing initialisers with zero. */
#define STEPS 4

int main(void) {
    /* Entry i here pairs with entry i of the durations, in hertz and seconds. Step 2 plays 5 MHz
       for 2 ms, which is 10000 periods, and the whole list lasts 1 + 1 + 2 + 4 = 8 ms. */
    static const ViReal64 frequencies[STEPS] = {1.0e6, 2.0e6, 5.0e6, 10.0e6};
    static const ViReal64 durations[STEPS] = {1.0e-3, 1.0e-3, 2.0e-3, 4.0e-3};
    ViInt32 maxLists = 0, minLength = 0, maxLength = 0;
    ViReal64 minDuration = 0.0, maxDuration = 0.0, quantum = 0.0;
    ViInt32 handle = -1;
    ViSession vi;
    int i;

    vi = exampleOpen("frequency list: a sine at 1, 2, 5 and 10 MHz for 1, 1, 2 and 4 ms");
    exampleCheck(vi, qxFgenVelmar_ConfigureOutputMode(vi, QXFGEN_VAL_OUTPUT_FREQ_LIST),
                 "output mode: frequency list");
    exampleCheck(vi,
                 qxFgenVelmar_QueryFreqListCapabilities(vi, &maxLists, &minLength, &maxLength, &minDuration,
                                                        &maxDuration, &quantum),
                 "ask the board for its frequency-list limits");
    printf("    up to %d lists of %d to %d steps, each lasting %g s to %g s in steps of %g s\n",
           (int)maxLists, (int)minLength, (int)maxLength, minDuration, maxDuration, quantum);
    /* This call fills in the handle, so it must come before the channel is configured with it. */
    exampleCheck(vi,
                 qxFgenVelmar_CreateFreqList(vi, QXFGEN_VAL_WFM_SINE, STEPS, frequencies, durations, &handle),
                 "write the list of four steps into the board");
    for (i = 0; i < STEPS; ++i)
        printf("    step %d: %g Hz for %g s\n", i, frequencies[i], durations[i]);
    printf("    frequency list handle %d\n", (int)handle);
    exampleCheck(vi, qxFgenVelmar_ConfigureFreqList(vi, "0", handle, 1.0, 0.0, 0.0),
                 "channel 0 generates the list, amplitude 1 V, offset 0 V, start phase 0");
    /* Playing the list once gives the generation an end, which the wait below depends on. */
    exampleCheck(vi, qxFgenVelmar_ConfigureTriggerMode(vi, "", QXFGEN_VAL_SINGLE),
                 "trigger mode: single, the list once");
    examplePrintInt32(vi, "0", QXFGEN_ATTR_FREQ_LIST_HANDLE, "frequency list handle channel 0 generates");
    examplePrintInt32(vi, "0", QXFGEN_ATTR_FUNC_WAVEFORM, "waveform (1 = sine)");

    exampleGenerate(vi, 10000, "wait until the list has ended (at most 10 s)");
    /* The list is freed only after the wait, and while the session that owns the handle is still
       open. */
    exampleCheck(vi, qxFgenVelmar_ClearFreqList(vi, handle), "free the list");
    exampleClose(vi);
    return 0;
}
