#ifndef QX_EXAMPLE_SESSION_H
#define QX_EXAMPLE_SESSION_H

/* What every example needs: a session on a simulated board, a line of output for each step, and an end to
 * the program at the first failure, with the driver's own description of it. */

#include "qxFgenVelmar.h"

/* A simulated two-channel board: no hardware is needed. */
#define EXAMPLE_RESOURCE "PXI1Slot2"
#define EXAMPLE_OPTIONS "Simulate=1,DriverSetup=Model:6634 (2CH)"

/* Opens the session, prints the example's title and the session's channel count. */
ViSession exampleOpen(const char* title);

/* The number of channels of the session. */
ViInt32 exampleChannelCount(ViSession vi);

/* On a session of several channels the write functions take every channel's samples, interleaved (sample k
 * of the i-th channel at [i + k * channels]), and count them all. Answers such a buffer that gives every
 * channel the samplesPerChannel samples of `samples`, to be freed with free(), and stores its length in
 * *values. */
ViReal64* exampleInterleaved(ViSession vi, const ViReal64* samples, ViInt32 samplesPerChannel,
                             ViInt32* values);

/* Prints the number of values a write passed and the samples per channel the example meant them to be. */
void examplePrintWritten(ViSession vi, const char* waveform, ViInt32 samplesPerChannel, ViInt32 values);

/* Prints the step. A failure prints the driver's error text, closes the session and ends the program with
 * EXIT_FAILURE; a warning is printed with its text and the program goes on. */
void exampleCheck(ViSession vi, ViStatus status, const char* step);

/* Prints the generation state the board reports: its hardware state and whether it is done. */
void examplePrintGeneration(ViSession vi, const char* moment);

/* Starts generation, waits at most maxTime milliseconds for the board to finish (no wait for a null
 * waitStep: continuous generation), stops it, and prints the board's generation state after each. */
void exampleGenerate(ViSession vi, ViInt32 maxTime, const char* waitStep);

void examplePrintInt32(ViSession vi, const char* channel, ViAttr attribute, const char* name);
void examplePrintReal64(ViSession vi, const char* channel, ViAttr attribute, const char* name);

void exampleClose(ViSession vi);

#endif
