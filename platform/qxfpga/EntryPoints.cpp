#include <algorithm>
#include <cstring>

#include "platform/qxfpga/FpgaLibrary.h"
#include "platform/qxfpga/QxFpga.h"

// The FIFO model: a FIFO drains at once, so a write never waits for room: what is written, or released
// after a write acquisition, lands in the FIFO's sink. A read waits for bytes that tests supplied and
// times out at once when there are not enough. Writing, reading or acquiring on a FIFO that was not
// started starts it, configuring it with the default depth first when needed, as the real library does.

using qxfpga::detail::FifoModel;
using qxfpga::detail::FpgaLibrary;
using qxfpga::detail::SessionModel;
using Call = qxfpga::detail::CallRecord;

namespace {

// Depths are whole multiples of this, and at least one of it.
constexpr std::size_t kDepthQuantum = 8;
// Endpoint numbers start here: FIFO 3 reports 0x103.
constexpr std::uint32_t kEndpointBase = 0x100;

FpgaLibrary& library() {
    return FpgaLibrary::instance();
}

// `count` is the one free number of a log entry, so callers also use it for depths and property
// numbers.
Call fifoCall(const char* function, QxFpga_Session session, std::uint32_t fifo, std::uint64_t count = 0) {
    return Call{function, session, fifo, count};
}

// Sets the buffer and both held counts together. `assign` zeroes the buffer and may move it, so
// pointers from earlier acquisitions end here, and counts left over could exceed a smaller depth.
// The sink, the bytes still to be read and the properties stay.
void configure(FifoModel& fifo, std::size_t depth) {
    fifo.configured = true;
    fifo.depth = depth;
    fifo.hostBuffer.assign(depth, 0);
    fifo.writeAcquired = 0;
    fifo.readAcquired = 0;
}

// Configures before starting, because an unconfigured FIFO has depth 0 and no buffer to hand out.
// A FIFO that was stopped is still configured, so it restarts at its old depth.
void ensureRunning(FifoModel& fifo) {
    if (!fifo.configured)
        configure(fifo, qxfpga::testing::kDefaultFifoDepth);
    fifo.started = true;
}

// For outputs a caller may leave null. T is deduced from both arguments, so a value of another
// type than the target does not compile instead of being narrowed.
template <typename T>
void store(T* out, T value) {
    if (out)
        *out = value;
}

// Drops the first `count` of the `held` bytes at the front of the host buffer.
void shiftHostBuffer(FifoModel& fifo, std::size_t count, std::size_t held) {
    // Held bytes must stay contiguous from the front, since the next acquisition begins at the
    // held count. Source and target can overlap, hence memmove. The caller has checked that
    // `count` is at most `held`.
    std::memmove(fifo.hostBuffer.data(), fifo.hostBuffer.data() + count, held - count);
}

// Releases the oldest written bytes first. With 10 bytes held, releasing 4 drains bytes 0 to 3,
// moves bytes 4 to 9 to the front and leaves 6 held. Asking for more than is held changes nothing.
QxFpga_Status releaseWritten(FifoModel& fifo, std::size_t count) {
    if (count > fifo.writeAcquired)
        return QxFpga_ErrorReleaseTooMany;
    // Draining comes before the shift, which overwrites these bytes.
    fifo.drain(fifo.hostBuffer.data(), count);
    shiftHostBuffer(fifo, count, fifo.writeAcquired);
    fifo.writeAcquired -= count;
    return QxFpga_Success;
}

// As the real library does, a write copies through the FIFO's host buffer, from which the board drains
// it; only what is not held by a write acquisition is used.
void writeThroughHostBuffer(FifoModel& fifo, const std::uint8_t* data, std::size_t count) {
    // Starts behind the held bytes, which their acquirer may still be filling.
    std::uint8_t* free = fifo.hostBuffer.data() + fifo.writeAcquired;
    const std::size_t room = fifo.depth - fifo.writeAcquired;
    // With the whole buffer held, a chunk would be 0 bytes and the loop below would not end, so
    // the caller's bytes drain directly.
    if (room == 0)
        return fifo.drain(data, count);
    while (count != 0) {
        // With depth 16 and 4 bytes held, the room is 12 and a write of 30 goes in chunks of 12,
        // 12 and 6.
        const std::size_t chunk = std::min(count, room);
        std::memcpy(free, data, chunk);
        // Each chunk reuses the same free part, so it must drain before the next copy.
        fifo.drain(free, chunk);
        data += chunk;
        count -= chunk;
    }
}

// The bytes left the read source when they were acquired, so dropping them only means closing the
// gap in the buffer.
QxFpga_Status releaseRead(FifoModel& fifo, std::size_t count) {
    if (count > fifo.readAcquired)
        return QxFpga_ErrorReleaseTooMany;
    shiftHostBuffer(fifo, count, fifo.readAcquired);
    fifo.readAcquired -= count;
    return QxFpga_Success;
}

template <typename T>
QxFpga_Status setProperty(const char* function, QxFpga_Session session, std::uint32_t fifo,
                          std::uint32_t property, T value) {
    // The property number is logged in the record's count field; the value is not logged.
    return library().withFifo(fifoCall(function, session, fifo, property), [&](FifoModel& model) {
        // Starts at 0 so that the bytes a 32-bit value does not fill are defined. On x86 it fills
        // the low half without sign extension: an int32 of -1 is kept as 0xFFFFFFFF.
        std::uint64_t raw = 0;
        std::memcpy(&raw, &value, sizeof value);
        // The number alone is the key, so setters of different types overwrite each other's value.
        model.properties[property] = raw;
        return QxFpga_Status{QxFpga_Success};
    });
}

// A property never set reads as 0.
template <typename T>
QxFpga_Status getProperty(const char* function, QxFpga_Session session, std::uint32_t fifo,
                          std::uint32_t property, T* value) {
    return library().withFifo(fifoCall(function, session, fifo, property), [&](FifoModel& model) {
        // The lambda declares no return type, so its returns must agree; naming QxFpga_Status in
        // each one ensures that.
        if (!value)
            return QxFpga_Status{QxFpga_ErrorNullArgument};
        const auto found = model.properties.find(property);
        const std::uint64_t raw = found == model.properties.end() ? 0 : found->second;
        // Copies as many low bytes as the caller's type holds: 0x100000002 read as a 32-bit value
        // gives 2.
        std::memcpy(value, &raw, sizeof *value);
        return QxFpga_Status{QxFpga_Success};
    });
}

}  // namespace

extern "C" {

// Goes through `call` rather than `withSession`, since no session exists yet; the log shows
// session 0. The attribute is logged and has no other effect.
QXFPGA_EXPORT QxFpga_Status QxFpgaDll_Open(const char* bitfile, const char* signature, const char* resource,
                                           uint32_t attribute, QxFpga_Session* session) try {
    return library().call(Call{"QxFpgaDll_Open", 0, qxfpga::testing::kNoFifo, attribute}, [&] {
        // Checked here because `open` takes the session by reference; `open` itself checks the
        // bitfile and the resource.
        if (!session)
            return QxFpga_Status{QxFpga_ErrorNullArgument};
        return library().open(bitfile, signature, resource, *session);
    });
} catch (...) {
    // An exception, such as a failed allocation, must not cross into a C caller, so each entry
    // point turns it into a status. The lock is released by unwinding before this handler runs.
    return QxFpga_ErrorInternal;
}

// Only marks the session as downloaded, so repeating it changes nothing more.
QXFPGA_EXPORT QxFpga_Status QxFpgaDll_Download(QxFpga_Session session) try {
    return library().withSession(Call{"QxFpgaDll_Download", session}, [](SessionModel& model) {
        model.downloaded = true;
        return QxFpga_Status{QxFpga_Success};
    });
} catch (...) {
    return QxFpga_ErrorInternal;
}

// `close` looks the handle up itself, so `call` is enough: an unknown or already closed handle
// gives QxFpga_ErrorInvalidSession. Closing destroys the session's FIFO models, and with them the
// buffers that acquired pointers refer to.
QXFPGA_EXPORT QxFpga_Status QxFpgaDll_Close(QxFpga_Session session, uint32_t attribute) try {
    return library().call(Call{"QxFpgaDll_Close", session, qxfpga::testing::kNoFifo, attribute},
                          [&] { return library().close(session); });
} catch (...) {
    return QxFpga_ErrorInternal;
}

// The session is needed only as a valid handle, because the signature belongs to the whole
// library. On entry `count` is the room in words, and on success it becomes the number written.
QXFPGA_EXPORT QxFpga_Status QxFpgaDll_GetBitfileSignature(QxFpga_Session session, uint32_t* signature,
                                                          size_t* count) try {
    return library().withSession(Call{"QxFpgaDll_GetBitfileSignature", session}, [&](SessionModel&) {
        if (!signature || !count)
            return QxFpga_Status{QxFpga_ErrorNullArgument};
        return library().signature(signature, *count);
    });
} catch (...) {
    return QxFpga_ErrorInternal;
}

// Turns a name into the number that the FIFO calls take. The unnamed argument is ignored, and
// `fifo` is left alone when the name is not known.
QXFPGA_EXPORT QxFpga_Status QxFpgaDll_FindFifoPrivate(QxFpga_Session session, const char* name, uint32_t,
                                                      uint32_t* fifo) try {
    return library().withSession(Call{"QxFpgaDll_FindFifoPrivate", session}, [&](SessionModel&) {
        if (!name || !fifo)
            return QxFpga_Status{QxFpga_ErrorNullArgument};
        // `true` selects the table of FIFO names.
        return library().findResource(name, true, *fifo);
    });
} catch (...) {
    return QxFpga_ErrorInternal;
}

QXFPGA_EXPORT QxFpga_Status QxFpgaDll_FindRegisterPrivate(QxFpga_Session session, const char* name, uint32_t,
                                                          uint32_t* reg) try {
    return library().withSession(Call{"QxFpgaDll_FindRegisterPrivate", session}, [&](SessionModel&) {
        if (!name || !reg)
            return QxFpga_Status{QxFpga_ErrorNullArgument};
        // `false` selects the register table, so a FIFO's name is not found here.
        return library().findResource(name, false, *reg);
    });
} catch (...) {
    return QxFpga_ErrorInternal;
}

// The depth used is the requested one rounded up to a multiple of 8.
QXFPGA_EXPORT QxFpga_Status QxFpgaDll_ConfigureFifo2(QxFpga_Session session, uint32_t fifo,
                                                     size_t requestedDepth, size_t* actualDepth) try {
    return library().withFifo(
        fifoCall("QxFpgaDll_ConfigureFifo2", session, fifo, requestedDepth), [&](FifoModel& model) {
            // 9 gives (9 + 7) / 8 = 2 quanta, a depth of 16, while 8 stays 8. A request of 0 gives
            // 0 quanta, which the maximum raises to 1, so the depth is 8.
            const std::size_t quanta =
                std::max<std::size_t>(1, (requestedDepth + kDepthQuantum - 1) / kDepthQuantum);
            // Does not start the FIFO, and drops what acquisitions held at the old depth.
            configure(model, quanta * kDepthQuantum);
            store(actualDepth, model.depth);
            return QxFpga_Status{QxFpga_Success};
        });
} catch (...) {
    return QxFpga_ErrorInternal;
}

QXFPGA_EXPORT QxFpga_Status QxFpgaDll_CommitFifoConfiguration(QxFpga_Session session, uint32_t fifo) try {
    return library().withFifo(fifoCall("QxFpgaDll_CommitFifoConfiguration", session, fifo),
                              [](FifoModel& model) {
                                  // A depth chosen earlier is kept; configuring again would also
                                  // drop held elements. The FIFO is not started here.
                                  if (!model.configured)
                                      configure(model, qxfpga::testing::kDefaultFifoDepth);
                                  return QxFpga_Status{QxFpga_Success};
                              });
} catch (...) {
    return QxFpga_ErrorInternal;
}

// Starting a running FIFO changes nothing: its depth and held elements stay.
QXFPGA_EXPORT QxFpga_Status QxFpgaDll_StartFifo(QxFpga_Session session, uint32_t fifo) try {
    return library().withFifo(fifoCall("QxFpgaDll_StartFifo", session, fifo), [](FifoModel& model) {
        ensureRunning(model);
        return QxFpga_Status{QxFpga_Success};
    });
} catch (...) {
    return QxFpga_ErrorInternal;
}

// Stopping drops what acquisitions hold.
QXFPGA_EXPORT QxFpga_Status QxFpgaDll_StopFifo(QxFpga_Session session, uint32_t fifo) try {
    return library().withFifo(fifoCall("QxFpgaDll_StopFifo", session, fifo), [](FifoModel& model) {
        // The configuration, properties, sink and unread source bytes survive a stop. Written
        // bytes still held do not reach the sink, and read bytes still held are lost, since they
        // have already left the source.
        model.started = false;
        model.writeAcquired = 0;
        model.readAcquired = 0;
        return QxFpga_Status{QxFpga_Success};
    });
} catch (...) {
    return QxFpga_ErrorInternal;
}

// Gives all of the requested bytes or none, straight from the read source and not through the host
// buffer. With 5 bytes supplied, a read of 8 times out and reports 5 remaining, and a read of 3
// then succeeds and reports 2. The unnamed argument is ignored.
QXFPGA_EXPORT QxFpga_Status QxFpgaDll_ReadFifoU8(QxFpga_Session session, uint32_t fifo, uint8_t* data,
                                                 size_t count, uint32_t, size_t* elementsRemaining) try {
    return library().withFifo(fifoCall("QxFpgaDll_ReadFifoU8", session, fifo, count), [&](FifoModel& model) {
        // A null pointer is accepted for an empty read. This check precedes the start, so a
        // refused call does not start the FIFO.
        if (!data && count != 0)
            return QxFpga_Status{QxFpga_ErrorNullArgument};
        ensureRunning(model);
        // Returns before anything is taken, so the same bytes are there for a later read.
        if (count > model.readSource.size()) {
            store(elementsRemaining, model.readSource.size());
            return QxFpga_Status{QxFpga_ErrorFifoTimeout};
        }
        std::copy_n(model.readSource.begin(), count, data);
        // The bytes just copied leave the front of the source, so the next read goes on after
        // them.
        model.readSource.erase(model.readSource.begin(), model.readSource.begin() + static_cast<long>(count));
        store(elementsRemaining, model.readSource.size());
        return QxFpga_Status{QxFpga_Success};
    });
} catch (...) {
    return QxFpga_ErrorInternal;
}

// Accepts the whole count however large it is, since the bytes drain as they are copied. The
// unnamed argument is ignored.
QXFPGA_EXPORT QxFpga_Status QxFpgaDll_WriteFifoU8(QxFpga_Session session, uint32_t fifo, const uint8_t* data,
                                                  size_t count, uint32_t,
                                                  size_t* emptyElementsRemaining) try {
    return library().withFifo(fifoCall("QxFpgaDll_WriteFifoU8", session, fifo, count), [&](FifoModel& model) {
        if (!data && count != 0)
            return QxFpga_Status{QxFpga_ErrorNullArgument};
        ensureRunning(model);
        writeThroughHostBuffer(model, data, count);
        // The written bytes have already drained, so only held elements reduce the room: depth
        // 1024 with 24 held reports 1000, whatever `count` was.
        store(emptyElementsRemaining, model.depth - model.writeAcquired);
        return QxFpga_Status{QxFpga_Success};
    });
} catch (...) {
    return QxFpga_ErrorInternal;
}

// Hands out a stretch of the host buffer for the caller to fill; its bytes reach the sink when
// they are released. The grant can be smaller than the request: with depth 16 and 10 held, a
// request for 10 gets 6, starting at offset 10, with 0 remaining.
QXFPGA_EXPORT QxFpga_Status QxFpgaDll_AcquireFifoWriteElementsU8(QxFpga_Session session, uint32_t fifo,
                                                                 uint8_t** elements, size_t requested,
                                                                 uint32_t, size_t* acquired,
                                                                 size_t* elementsRemaining) try {
    return library().withFifo(fifoCall("QxFpgaDll_AcquireFifoWriteElementsU8", session, fifo, requested),
                              [&](FifoModel& model) {
                                  if (!elements)
                                      return QxFpga_Status{QxFpga_ErrorNullArgument};
                                  ensureRunning(model);
                                  const std::size_t room = model.depth - model.writeAcquired;
                                  // Room comes back only by releasing, stopping or configuring, so
                                  // waiting is pointless. A request for 0 succeeds even when the
                                  // buffer is full.
                                  if (requested != 0 && room == 0)
                                      return QxFpga_Status{QxFpga_ErrorFifoTimeout};
                                  const std::size_t granted = std::min(requested, room);
                                  *elements = model.hostBuffer.data() + model.writeAcquired;
                                  // Moves on only after the pointer was taken from the old count,
                                  // so successive grants lie next to each other.
                                  model.writeAcquired += granted;
                                  store(acquired, granted);
                                  store(elementsRemaining, room - granted);
                                  return QxFpga_Status{QxFpga_Success};
                              });
} catch (...) {
    return QxFpga_ErrorInternal;
}

// Moves supplied bytes into the host buffer and hands out a pointer to them. Unlike a plain read,
// it may grant fewer than requested, and it times out only when a request above 0 can get nothing.
QXFPGA_EXPORT QxFpga_Status QxFpgaDll_AcquireFifoReadElementsU8(QxFpga_Session session, uint32_t fifo,
                                                                uint8_t** elements, size_t requested,
                                                                uint32_t, size_t* acquired,
                                                                size_t* elementsRemaining) try {
    return library().withFifo(
        fifoCall("QxFpgaDll_AcquireFifoReadElementsU8", session, fifo, requested), [&](FifoModel& model) {
            if (!elements)
                return QxFpga_Status{QxFpga_ErrorNullArgument};
            ensureRunning(model);
            const std::size_t room = model.depth - model.readAcquired;
            // With depth 16, 4 held, 20 supplied and 15 requested, the room of 12 decides: 12 are
            // granted and 8 remain in the source.
            const std::size_t granted = std::min({requested, room, model.readSource.size()});
            if (requested != 0 && granted == 0)
                return QxFpga_Status{QxFpga_ErrorFifoTimeout};
            std::uint8_t* first = model.hostBuffer.data() + model.readAcquired;
            std::copy_n(model.readSource.begin(), granted, first);
            // The bytes leave the source now, not at release, so the next acquisition continues
            // behind them.
            model.readSource.erase(model.readSource.begin(),
                                   model.readSource.begin() + static_cast<long>(granted));
            model.readAcquired += granted;
            *elements = first;
            store(acquired, granted);
            // Counts what the source still has, not what is held in the buffer.
            store(elementsRemaining, model.readSource.size());
            return QxFpga_Status{QxFpga_Success};
        });
} catch (...) {
    return QxFpga_ErrorInternal;
}

// Gives acquired elements back: written ones go to the sink, read ones are dropped.
QXFPGA_EXPORT QxFpga_Status QxFpgaDll_ReleaseFifoElements(QxFpga_Session session, uint32_t fifo,
                                                          size_t elements) try {
    return library().withFifo(fifoCall("QxFpgaDll_ReleaseFifoElements", session, fifo, elements),
                              [&](FifoModel& model) {
                                  // The call does not say which kind it releases, so held written
                                  // elements decide. With nothing held, it falls to the read side,
                                  // where releasing 0 succeeds and more is refused.
                                  if (model.writeAcquired != 0)
                                      return releaseWritten(model, elements);
                                  return releaseRead(model, elements);
                              });
} catch (...) {
    return QxFpga_ErrorInternal;
}

QXFPGA_EXPORT QxFpga_Status QxFpgaDll_GetPeerToPeerFifoEndpoint(QxFpga_Session session, uint32_t fifo,
                                                                uint32_t* endpoint) try {
    // Neither configures nor starts the FIFO. The answer depends on the number alone, so it is the
    // same in each session.
    return library().withFifo(fifoCall("QxFpgaDll_GetPeerToPeerFifoEndpoint", session, fifo),
                              [&](FifoModel&) {
                                  if (!endpoint)
                                      return QxFpga_Status{QxFpga_ErrorNullArgument};
                                  *endpoint = kEndpointBase + fifo;
                                  return QxFpga_Status{QxFpga_Success};
                              });
} catch (...) {
    return QxFpga_ErrorInternal;
}

QXFPGA_EXPORT QxFpga_Status QxFpgaDll_SetFifoPropertyI32(QxFpga_Session session, uint32_t fifo,
                                                         uint32_t property, int32_t value) try {
    // The type of `value` picks the template instance, and so how many bytes are stored.
    return setProperty("QxFpgaDll_SetFifoPropertyI32", session, fifo, property, value);
} catch (...) {
    return QxFpga_ErrorInternal;
}
QXFPGA_EXPORT QxFpga_Status QxFpgaDll_SetFifoPropertyU32(QxFpga_Session session, uint32_t fifo,
                                                         uint32_t property, uint32_t value) try {
    return setProperty("QxFpgaDll_SetFifoPropertyU32", session, fifo, property, value);
} catch (...) {
    return QxFpga_ErrorInternal;
}
QXFPGA_EXPORT QxFpga_Status QxFpgaDll_SetFifoPropertyI64(QxFpga_Session session, uint32_t fifo,
                                                         uint32_t property, int64_t value) try {
    return setProperty("QxFpgaDll_SetFifoPropertyI64", session, fifo, property, value);
} catch (...) {
    return QxFpga_ErrorInternal;
}
QXFPGA_EXPORT QxFpga_Status QxFpgaDll_SetFifoPropertyU64(QxFpga_Session session, uint32_t fifo,
                                                         uint32_t property, uint64_t value) try {
    return setProperty("QxFpgaDll_SetFifoPropertyU64", session, fifo, property, value);
} catch (...) {
    return QxFpga_ErrorInternal;
}
QXFPGA_EXPORT QxFpga_Status QxFpgaDll_SetFifoPropertyPtr(QxFpga_Session session, uint32_t fifo,
                                                         uint32_t property, void* value) try {
    // Stores the pointer itself; what it points to is not read or copied, so the caller still owns
    // it.
    return setProperty("QxFpgaDll_SetFifoPropertyPtr", session, fifo, property, value);
} catch (...) {
    return QxFpga_ErrorInternal;
}
QXFPGA_EXPORT QxFpga_Status QxFpgaDll_GetFifoPropertyI32(QxFpga_Session session, uint32_t fifo,
                                                         uint32_t property, int32_t* value) try {
    // An int32 of -1 comes back as -1, as its four bytes are kept unchanged.
    return getProperty("QxFpgaDll_GetFifoPropertyI32", session, fifo, property, value);
} catch (...) {
    return QxFpga_ErrorInternal;
}
QXFPGA_EXPORT QxFpga_Status QxFpgaDll_GetFifoPropertyU32(QxFpga_Session session, uint32_t fifo,
                                                         uint32_t property, uint32_t* value) try {
    return getProperty("QxFpgaDll_GetFifoPropertyU32", session, fifo, property, value);
} catch (...) {
    return QxFpga_ErrorInternal;
}
QXFPGA_EXPORT QxFpga_Status QxFpgaDll_GetFifoPropertyI64(QxFpga_Session session, uint32_t fifo,
                                                         uint32_t property, int64_t* value) try {
    // A property set as an int32 of -1 reads here as 4294967295, because the upper half was stored
    // as 0.
    return getProperty("QxFpgaDll_GetFifoPropertyI64", session, fifo, property, value);
} catch (...) {
    return QxFpga_ErrorInternal;
}
QXFPGA_EXPORT QxFpga_Status QxFpgaDll_GetFifoPropertyU64(QxFpga_Session session, uint32_t fifo,
                                                         uint32_t property, uint64_t* value) try {
    return getProperty("QxFpgaDll_GetFifoPropertyU64", session, fifo, property, value);
} catch (...) {
    return QxFpga_ErrorInternal;
}
QXFPGA_EXPORT QxFpga_Status QxFpgaDll_GetFifoPropertyPtr(QxFpga_Session session, uint32_t fifo,
                                                         uint32_t property, void** value) try {
    // T is void* here, so a property that was not set reads as a null pointer.
    return getProperty("QxFpgaDll_GetFifoPropertyPtr", session, fifo, property, value);
} catch (...) {
    return QxFpga_ErrorInternal;
}

}  // extern "C"
