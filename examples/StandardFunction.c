/* A sine from the board's own oscillator: no samples are computed by the program. */
#include <stdio.h>

#include "ExampleSession.h"

int main(void) {
    const ViSession vi = exampleOpen("standard function: a 1 MHz sine of 1 V peak to peak on channel 0");
    ViInt16 selfTestResult = -1;
    /* The self-test call is given no buffer size, so the array must be large enough for the
       longest message; IVI drivers expect room for 256 characters. */
    ViChar selfTestMessage[256] = "";
    exampleCheck(vi, qxFgenVelmar_self_test(vi, &selfTestResult, selfTestMessage),
                 "run the board's self test");
    printf("    self test result %d: %s\n", (int)selfTestResult, selfTestMessage);
    exampleCheck(vi, qxFgenVelmar_ConfigureOutputMode(vi, QXFGEN_VAL_OUTPUT_FUNC),
                 "output mode: standard function");
    /* The amplitude is peak to peak, so 1.0 with an offset of 0.0 swings from -0.5 V to 0.5 V. */
    exampleCheck(vi,
                 qxFgenVelmar_ConfigureStandardWaveform(vi, "0", QXFGEN_VAL_WFM_SINE, 1.0, 0.0, 1.0e6, 0.0),
                 "channel 0: sine, amplitude 1 V, offset 0 V, frequency 1 MHz, start phase 0");
    exampleCheck(vi, qxFgenVelmar_Commit(vi), "commit the configuration to the board");
    examplePrintInt32(vi, "0", QXFGEN_ATTR_FUNC_WAVEFORM, "waveform (1 = sine)");
    examplePrintReal64(vi, "0", QXFGEN_ATTR_FUNC_FREQUENCY, "frequency in Hz");
    examplePrintReal64(vi, "0", QXFGEN_ATTR_FUNC_AMPLITUDE, "amplitude in V");

    /* A standard function has no end to wait for, so no time limit or wait text is given, unlike
       in an example that plays a finite list or script. */
    exampleGenerate(vi, 0, NULL);
    exampleClose(vi);
    return 0;
}
