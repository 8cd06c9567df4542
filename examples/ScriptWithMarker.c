/* Two named waveforms, a ramp and a sine computed here, played by a script that raises Marker0 at the
 * start of every ramp, and the marker exported to a PXI trigger line. */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "ExampleSession.h"

/* Samples in each waveform for one channel; one pass of the script's loop plays 2 * 800 = 1600 of
   them, and three passes play 4800. */
#define SAMPLES_PER_CHANNEL 800

/* The names after "generate" must match those given to writeNamedWaveform, and the name after
   "script" the one selected for channel 0. Every line ends in a newline, which printScript relies
   on. */
static const char kScript[] =
    "script rampThenSine\n"
    "  repeat 3\n"
    "    generate ramp marker0(0)\n"
    "    generate sine\n"
    "  end repeat\n"
    "end script\n";

/* Writes the waveform `name` with the same samples on every channel. */
static void writeNamedWaveform(ViSession vi, const char* name, const ViReal64* samples, const char* step) {
    ViInt32 values = 0;
    /* The returned buffer belongs to this function, which frees it once the driver call has taken
       the samples. The count passed to that call is the total in the buffer, not the 800 per
       channel. */
    ViReal64* interleaved = exampleInterleaved(vi, samples, SAMPLES_PER_CHANNEL, &values);
    exampleCheck(vi, qxFgenVelmar_WriteNamedWaveformF64(vi, "", name, values, interleaved), step);
    free(interleaved);
    examplePrintWritten(vi, name, SAMPLES_PER_CHANNEL, values);
}

/* Walks the text newline by newline without copying it. A last line without a newline would make
   strchr return null and break the length computed from it. */
static void printScript(void) {
    const char* line = kScript;
    while (*line != '\0') {
        const char* end = strchr(line, '\n');
        printf("    | %.*s\n", (int)(end - line), line);
        /* After the last newline this lands on the terminator, which ends the loop. */
        line = end + 1;
    }
}

int main(void) {
    static ViReal64 ramp[SAMPLES_PER_CHANNEL];
    static ViReal64 sine[SAMPLES_PER_CHANNEL];
    const double pi = 3.14159265358979323846;
    ViSession vi;
    int i;

    for (i = 0; i < SAMPLES_PER_CHANNEL; ++i) {
        /* Dividing by 799 makes the ramp reach both ends: i = 0 gives -0.9 and i = 799 gives 0.9.
           The factor 1.8 comes first, so the division is done in floating point. */
        ramp[i] = -0.9 + 1.8 * i / (SAMPLES_PER_CHANNEL - 1);
        /* Dividing by 800 gives exactly one period without repeating its first point: i = 200
           gives the peak of 0.9, and i = 800 would be the zero at which the next period starts. */
        sine[i] = 0.9 * sin(2.0 * pi * i / SAMPLES_PER_CHANNEL);
    }

    vi = exampleOpen(
        "script: two waveforms of 800 samples per channel, repeated three times, Marker0 on every ramp");
    exampleCheck(vi, qxFgenVelmar_ConfigureOutputMode(vi, QXFGEN_VAL_OUTPUT_SCRIPT), "output mode: script");
    writeNamedWaveform(
        vi, "ramp", ramp,
        "write the waveform \"ramp\" (F64) of every channel, interleaved, into the board's memory");
    writeNamedWaveform(
        vi, "sine", sine,
        "write the waveform \"sine\" (F64) of every channel, interleaved, into the board's memory");
    /* The script refers to both waveforms by name, so they are written before it. */
    exampleCheck(vi, qxFgenVelmar_WriteScript(vi, "", kScript),
                 "compile the script \"rampThenSine\" into the board");
    printScript();
    exampleCheck(vi,
                 qxFgenVelmar_SetAttributeViString(vi, "0", QXFGEN_ATTR_SCRIPT_TO_GENERATE, "rampThenSine"),
                 "channel 0 generates the script \"rampThenSine\"");
    exampleCheck(vi, qxFgenVelmar_ExportSignal(vi, QXFGEN_VAL_MARKER_EVENT, "Marker0", "PXI_Trig0"),
                 "Marker0 drives the trigger line PXI_Trig0");

    exampleGenerate(vi, 10000, "wait until the script has ended (at most 10 s)");
    exampleCheck(vi, qxFgenVelmar_DeleteNamedWaveform(vi, "", "ramp"), "free the ramp's memory");
    exampleCheck(vi, qxFgenVelmar_DeleteNamedWaveform(vi, "", "sine"), "free the sine's memory");
    exampleClose(vi);
    return 0;
}
