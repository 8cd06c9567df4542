#ifndef QX_EXAMPLE_SESSION_H
#define QX_EXAMPLE_SESSION_H

/* What every example needs: a session on a simulated board, a line of output for each step, and an end to
 * the program at the first failure, with the driver's own description of it. */

#include "qxFgenVelmar.h"

/* A simulated two-channel board: no hardware is needed. */
#define EXAMPLE_RESOURCE "PXI1Slot2"
#define EXAMPLE_OPTIONS "Simulate=1,DriverSetup=Model:6634 (2CH)"

/* Opens the session and prints the example's title. */
ViSession exampleOpen(const char* title);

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
