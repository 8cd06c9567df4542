#pragma once

// The self-calibration library's entry points. Each returns the procedure's status: 0 for success,
// negative for an error, positive for a warning. No function throws.

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Process-wide: when not 0, every later call runs in an execution context of its own.
void SetExecuteProceduresInPrivateExecutionSystem(int32_t value);
int32_t qx6634SelfCal_EnableReport(const char* resourceName, uint32_t options);
// Copies up to bufferSize bytes of the report, without a NUL.
int32_t qx6634SelfCal_GetReport(const char* resourceName, void* reportBuffer, int32_t bufferSize);
int32_t qx6634SelfCal_GetReportSize(const char* resourceName, int32_t* reportLength);
int32_t qx6634SelfCal_SelfCalibrate(const char* resourceName);
int32_t qx6634SelfCal_SelfCalibrateWithDevicePath(const char* devicePath);

#ifdef __cplusplus
}
#endif
