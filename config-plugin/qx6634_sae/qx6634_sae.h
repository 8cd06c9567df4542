#pragma once

// The one export of the configuration plug-in libqx6634_sae.so, which the system-configuration service
// calls to obtain the expert object of the QX-FGEN 6614/6624/6634 boards.

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Stores the expert object's primary interface, with one reference, in *expert. Answers 0 on success,
// 0x80004003 for a null `expert`, 0x8007000E when memory is exhausted, another negative HRESULT on failure.
int32_t createQxfgen6634SystemAPIExpert(void** expert);

#ifdef __cplusplus
}
#endif
