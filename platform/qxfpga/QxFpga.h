#pragma once

#include <stddef.h>
#include <stdint.h>

// The FPGA interface library as the driver calls it: sessions on a board's FPGA personality (a bitfile),
// the personality's FIFOs and registers found by name, and host-to-board and board-to-host FIFOs.
//
// Every call answers a status: 0 success, negative error, positive warning. Calls on one session may
// come from several threads; the library serialises them.
#define QXFPGA_EXPORT __attribute__((visibility("default")))

extern "C" {

typedef uint32_t QxFpga_Session;
typedef int32_t QxFpga_Status;

enum {
    QxFpga_Success = 0,
    QxFpga_ErrorNullArgument = -61001,
    QxFpga_ErrorInvalidSession = -61002,
    QxFpga_ErrorBitfileNotFound = -61003,
    QxFpga_ErrorSignatureMismatch = -61004,
    QxFpga_ErrorResourceNotFound = -61005,
    QxFpga_ErrorFifoTimeout = -61006,
    QxFpga_ErrorBufferTooSmall = -61007,
    QxFpga_ErrorReleaseTooMany = -61008,
    QxFpga_ErrorInvalidProperty = -61009,
    // The library failed inside itself (out of memory, for instance).
    QxFpga_ErrorInternal = -61010,
};

// Number of 32-bit words of a bitfile signature.
enum { QxFpga_SignatureWords = 4 };

// Any resource type, for the find calls.
enum { QxFpga_AnyResourceType = 0xFFFFFFFFu };

// Opens a session on the board `resource` with the personality in `bitfile`. A non-null `signature`
// must equal the bitfile's signature as 32 lower-case hex digits.
QxFpga_Status QxFpgaDll_Open(const char* bitfile, const char* signature, const char* resource,
                             uint32_t attribute, QxFpga_Session* session);
QxFpga_Status QxFpgaDll_Download(QxFpga_Session session);
QxFpga_Status QxFpgaDll_Close(QxFpga_Session session, uint32_t attribute);

// `count` holds the room of `signature` in words on entry and the words written on return.
QxFpga_Status QxFpgaDll_GetBitfileSignature(QxFpga_Session session, uint32_t* signature, size_t* count);
QxFpga_Status QxFpgaDll_FindFifoPrivate(QxFpga_Session session, const char* name, uint32_t type,
                                        uint32_t* fifo);
QxFpga_Status QxFpgaDll_FindRegisterPrivate(QxFpga_Session session, const char* name, uint32_t type,
                                            uint32_t* reg);

QxFpga_Status QxFpgaDll_ConfigureFifo2(QxFpga_Session session, uint32_t fifo, size_t requestedDepth,
                                       size_t* actualDepth);
QxFpga_Status QxFpgaDll_CommitFifoConfiguration(QxFpga_Session session, uint32_t fifo);
QxFpga_Status QxFpgaDll_StartFifo(QxFpga_Session session, uint32_t fifo);
QxFpga_Status QxFpgaDll_StopFifo(QxFpga_Session session, uint32_t fifo);

// A write or read of 0 elements only reports the room or the data left.
QxFpga_Status QxFpgaDll_ReadFifoU8(QxFpga_Session session, uint32_t fifo, uint8_t* data, size_t count,
                                   uint32_t timeout, size_t* elementsRemaining);
QxFpga_Status QxFpgaDll_WriteFifoU8(QxFpga_Session session, uint32_t fifo, const uint8_t* data, size_t count,
                                    uint32_t timeout, size_t* emptyElementsRemaining);
QxFpga_Status QxFpgaDll_AcquireFifoReadElementsU8(QxFpga_Session session, uint32_t fifo, uint8_t** elements,
                                                  size_t requested, uint32_t timeout, size_t* acquired,
                                                  size_t* elementsRemaining);
QxFpga_Status QxFpgaDll_AcquireFifoWriteElementsU8(QxFpga_Session session, uint32_t fifo, uint8_t** elements,
                                                   size_t requested, uint32_t timeout, size_t* acquired,
                                                   size_t* elementsRemaining);
QxFpga_Status QxFpgaDll_ReleaseFifoElements(QxFpga_Session session, uint32_t fifo, size_t elements);
QxFpga_Status QxFpgaDll_GetPeerToPeerFifoEndpoint(QxFpga_Session session, uint32_t fifo, uint32_t* endpoint);

QxFpga_Status QxFpgaDll_SetFifoPropertyI32(QxFpga_Session session, uint32_t fifo, uint32_t property,
                                           int32_t value);
QxFpga_Status QxFpgaDll_SetFifoPropertyU32(QxFpga_Session session, uint32_t fifo, uint32_t property,
                                           uint32_t value);
QxFpga_Status QxFpgaDll_SetFifoPropertyI64(QxFpga_Session session, uint32_t fifo, uint32_t property,
                                           int64_t value);
QxFpga_Status QxFpgaDll_SetFifoPropertyU64(QxFpga_Session session, uint32_t fifo, uint32_t property,
                                           uint64_t value);
QxFpga_Status QxFpgaDll_SetFifoPropertyPtr(QxFpga_Session session, uint32_t fifo, uint32_t property,
                                           void* value);
QxFpga_Status QxFpgaDll_GetFifoPropertyI32(QxFpga_Session session, uint32_t fifo, uint32_t property,
                                           int32_t* value);
QxFpga_Status QxFpgaDll_GetFifoPropertyU32(QxFpga_Session session, uint32_t fifo, uint32_t property,
                                           uint32_t* value);
QxFpga_Status QxFpgaDll_GetFifoPropertyI64(QxFpga_Session session, uint32_t fifo, uint32_t property,
                                           int64_t* value);
QxFpga_Status QxFpgaDll_GetFifoPropertyU64(QxFpga_Session session, uint32_t fifo, uint32_t property,
                                           uint64_t* value);
QxFpga_Status QxFpgaDll_GetFifoPropertyPtr(QxFpga_Session session, uint32_t fifo, uint32_t property,
                                           void** value);
}
