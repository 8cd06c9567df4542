/*
 * Builds the table that answers each numbered request to a simulated board by reading or changing
 * that board's in-memory state. A typed body is wrapped into an entry that copies the raw input
 * and output blocks in, runs the body on the board passed with the call, and copies the output
 * back with a kernel status. Four filler functions assign the entries by number, and the table is
 * built once and shared, so handlers keep no board data of their own. A reply can fail in two
 * ways: an error ends the call without output, while a kernel status travels inside the output.
 * The handlers take no lock themselves.
 */
#include "hardware/simulatedDevice/BoardMethodTable.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "foundation/qxapal/PlatformCodes.h"
#include "hardware/driverProxy/VelmarRequestLayouts.h"
#include "hardware/simulated/SimulatedBoardTables.h"

namespace qxVelmarQXFgenPlugin::simulatedDevice {
namespace {

using namespace kernelBlocks;
using Kind = SimulatedEngineFlags::Kind;
using State = SimulatedBoardState;

// These values are reported through the reply's kstatus field, so the output block still goes back
// with them. EFAULT is different: it is passed through MethodOutcome::failure, and then no output
// is written.
constexpr std::int32_t kDone = 0;
constexpr auto kIndexOutOfRange = static_cast<std::int32_t>(nQXAPAL000::kErrorResourceNotFound);
constexpr auto kInvalidArgument = static_cast<std::int32_t>(nQXAPAL000::kErrorInvalidParameter);
constexpr auto kNoSpace = static_cast<std::int32_t>(nQXAPAL000::kErrorNoSpace);
constexpr auto kWrongPassword = static_cast<std::int32_t>(nQXAPAL000::kErrorAccessDenied);
// Ratios go out with this denominator.
constexpr std::int32_t kRatioDenominator = 1000;

// A handler on typed blocks: the input as sent, the output as it arrived (its presets), and the outcome's
// kernel status written into the output's kstatus field.
template <class Input, class Output, class Body>
BoardMethod method(Body body) {
    // The sizes and the kstatus offset are taken from the block types here, because the types are
    // gone once the entry sits in the table. Input and Output must be plain blocks that memcpy may
    // copy, and Output needs a field named kstatus.
    BoardMethod entry;
    entry.inputSize = sizeof(Input);
    entry.outputSize = sizeof(Output);
    entry.kernelStatusOffset = offsetof(Output, kstatus);
    entry.handle = [body](MethodCall& call, std::span<const std::byte> inputBytes,
                          std::span<std::byte> outputBytes) {
        // The blocks are copied into locals because a byte span promises no alignment for Input or
        // Output. The spans must hold at least inputSize and outputSize bytes; the copies below
        // take those lengths without looking at the span sizes.
        Input input;
        Output output;
        std::memcpy(&input, inputBytes.data(), sizeof input);
        // The output is loaded before the body runs, so a field the body leaves alone returns with
        // the value the caller sent. Methods 0x2F, 0x3D and 0x41 answer in just this way.
        std::memcpy(&output, outputBytes.data(), sizeof output);
        const MethodOutcome outcome = body(call.board, input, output, call.file);
        // On an error the caller's output bytes stay exactly as they arrived, even if the body had
        // already changed its local copy. A nonzero kernel status does not stop here: the fields
        // the body filled are sent along with it.
        if (outcome.error != 0)
            return outcome;
        output.kstatus = outcome.kernelStatus;
        std::memcpy(outputBytes.data(), &output, sizeof output);
        return outcome;
    };
    return entry;
}

// Only computes the status and stops nothing. A handler that fills its output first and ends with
// this call therefore sends the filled output together with the out-of-range status.
std::int32_t indexStatus(const State& board, std::uint32_t index) {
    return board.hasIndex(index) ? kDone : kIndexOutOfRange;
}

// A method that checks its index and does nothing else.
template <class Input>
BoardMethod indexChecked() {
    return method<Input, KernelStatusOut>(
        [](State& b, const Input& in, KernelStatusOut&, const void*) { return indexStatus(b, in.value); });
}

// Succeeds whatever the input holds. Unlike indexChecked it does not look at the value, so an
// input carrying an index beyond the channel count is accepted too.
template <class Input>
BoardMethod acceptedOnly() {
    return method<Input, KernelStatusOut>(
        [](State&, const Input&, KernelStatusOut&, const void*) { return kDone; });
}

// Runs `change` on the instance when the index names one.
template <class Change>
std::int32_t onInstance(State& board, std::uint32_t index, Change change) {
    // The check comes before the access, so `change` never runs for a bad index and may itself use
    // the same index on other per-channel data, as method 0x42 does.
    if (!board.hasIndex(index))
        return kIndexOutOfRange;
    change(board.instances[index]);
    return kDone;
}

// The request carries the buffer address as a 64-bit number. It is turned straight into a pointer,
// so it has to be an address in this same process.
std::byte* userBytes(std::uint64_t address) {
    return reinterpret_cast<std::byte*>(address);
}

// The kernel copies from or to the caller's buffer; a null buffer with a size is a bad address.
bool reachable(std::uint64_t address, std::uint64_t size) {
    // A null address with size 0 passes because nothing will be copied; a null address with size 1
    // does not.
    return address != 0 || size == 0;
}

// The zero test matters because memcpy may not be given a null pointer even for a count of 0. Both
// ends can be null then: the caller's address, and data() of an empty vector.
void copyToUser(std::uint64_t address, const std::byte* source, std::size_t count) {
    if (count != 0)
        std::memcpy(userBytes(address), source, count);
}

void copyFromUser(std::byte* target, std::uint64_t address, std::size_t count) {
    if (count != 0)
        std::memcpy(target, userBytes(address), count);
}

// Rounds to the nearest thousandth, with halves going away from zero: 25.4375 becomes 25437.5 and
// then 25438, sent as 25438/1000. The scaled value must fit 32 signed bits, so readings up to
// about 2.1 million in size can be expressed.
std::int32_t ratioNumerator(double value) {
    return static_cast<std::int32_t>(std::lround(value * kRatioDenominator));
}

// Looks up a reading by the number in the request and falls back to one configured value when none
// is stored. The number is not checked against the channel count, so an unknown one gets the
// fallback and success. The two member pointers let temperature and power share this handler.
template <class Readings>
BoardMethod ratioReading(Readings State::*readings, double SimulatedBoardConfiguration::*fallback) {
    return method<ValueIn, RatioOut>(
        [readings, fallback](State& b, const ValueIn& in, RatioOut& out, const void*) {
            const auto found = (b.*readings).find(in.value);
            out.numerator =
                ratioNumerator(found == (b.*readings).end() ? b.configuration.*fallback : found->second);
            out.denominator = kRatioDenominator;
            return kDone;
        });
}

// The oldest queued reading of the time-to-digital converter, each fine time in its wire form.
std::int32_t syncMeasurement(State& board, const TwoValuesIn& in, Method51Out& out) {
    // The outputs are cleared before any check, so a bad index or an empty queue cannot return the
    // caller's presets as if they were a measurement.
    out.first.word0 = 0;
    out.second.word0 = 0;
    out.third = 0;
    // An empty queue is no error: a valid index then gets zeros and success. A bad index leaves
    // the queue as it is, so no reading is lost to it. The queue belongs to the whole board; the
    // index is only validated and does not select readings.
    if (!board.hasIndex(in.value) || board.syncMeasurements.empty())
        return indexStatus(board, in.value);
    // The reading is copied before pop_front, which destroys the element that front() refers to.
    const SimulatedSyncMeasurement reading = board.syncMeasurements.front();
    board.syncMeasurements.pop_front();
    out.first = std::bit_cast<Method51Words>(FxpWire::from(reading.firstFineTime));
    out.second = std::bit_cast<Method51Words>(FxpWire::from(reading.secondFineTime));
    out.third = reading.stopClockCount;
    return kDone;
}

BoardMethod areaCorrupt(NonvolatileArea which) {
    return method<StatusIn, FlagOut>([which](State& b, const StatusIn&, FlagOut& out, const void*) {
        out.flag = b.area(which).corrupt ? 1 : 0;
        return kDone;
    });
}

// Reports how many bytes the area holds now, which is the length of its last successful write, not
// the capacity it may grow to.
BoardMethod areaSize(NonvolatileArea which) {
    return method<StatusIn, U32Out>([which](State& b, const StatusIn&, U32Out& out, const void*) {
        out.result = static_cast<std::uint32_t>(b.area(which).bytes.size());
        return kDone;
    });
}

BoardMethod areaRead(NonvolatileArea which) {
    return method<BufferIn, U32Out>(
        [which](State& b, const BufferIn& in, U32Out& out, const void*) -> MethodOutcome {
            // The address is checked against the requested size, not the stored one, so a null
            // buffer with a size fails even when the area is empty.
            if (!reachable(in.address, in.size))
                return MethodOutcome::failure(EFAULT);
            const std::vector<std::byte>& bytes = b.area(which).bytes;
            // A request longer than the area gives a short read, not an error. With 64 bytes
            // stored and 100 requested, 64 are copied and the result is 64, so the caller must use
            // the result as the length.
            const std::size_t count = std::min<std::size_t>(in.size, bytes.size());
            copyToUser(in.address, bytes.data(), count);
            out.result = static_cast<std::uint32_t>(count);
            return kDone;
        });
}

// Replaces an area's bytes; a successful write leaves it intact.
MethodOutcome writeArea(State& board, NonvolatileArea which, std::uint64_t address, std::uint32_t size) {
    // Both refusals come before the area is touched, so a failed write keeps the old bytes and the
    // old corrupt mark. The address is judged first: a null buffer that is also too large gives
    // EFAULT, not the no-space status. A size equal to the capacity is accepted.
    if (!reachable(address, size))
        return MethodOutcome::failure(EFAULT);
    if (size > board.configuration.nonvolatileAreaCapacity)
        return kNoSpace;
    NonvolatileAreaState& area = board.area(which);
    // The area takes exactly the new length, so a shorter write also drops the old tail: 10 bytes
    // written over 64 leave 10. A write of size 0 empties the area and still clears its corrupt
    // mark.
    area.bytes.resize(size);
    copyFromUser(area.bytes.data(), address, size);
    area.corrupt = false;
    return kDone;
}

// Writes the time of a password-protected calibration date.
BoardMethod calibrationDate(std::int64_t Method05Record::*date) {
    return method<TimeAndPasswordIn, KernelStatusOut>(
        [date](State& b, const TimeAndPasswordIn& in, KernelStatusOut&, const void*) {
            // The request carries a hash, which is compared directly with the stored one. On a
            // mismatch the date stays unchanged.
            if (in.passwordHash != b.calibrationPasswordHash)
                return kWrongPassword;
            b.calibrationInformation.*date = in.seconds;
            return kDone;
        });
}

// Flags of the engines: set or clear after the index check, or answer whether the flag is clear.
BoardMethod setFlag(Kind kind) {
    return method<ValueIn, KernelStatusOut>(
        [kind](State& b, const ValueIn& in, KernelStatusOut&, const void*) {
            b.engineFlags.set(kind, in.value);
            return indexStatus(b, in.value);
        });
}

BoardMethod clearFlag(Kind kind) {
    return method<ValueIn, KernelStatusOut>(
        [kind](State& b, const ValueIn& in, KernelStatusOut&, const void*) {
            b.engineFlags.clear(kind, in.value);
            return indexStatus(b, in.value);
        });
}

// The answer is inverted: 1 means the flag is clear and 0 means it is set. A bad index is reported
// only through the status, with the flag field filled all the same.
BoardMethod flagIsClear(Kind kind) {
    return method<ValueIn, FlagOut>([kind](State& b, const ValueIn& in, FlagOut& out, const void*) {
        out.flag = b.engineFlags.isClear(kind, in.value) ? 1 : 0;
        return indexStatus(b, in.value);
    });
}

// Sets the state without looking at the current one, so any order of prepare, start and stop
// requests is accepted.
BoardMethod instanceState(InstanceState next) {
    return method<ValueIn, KernelStatusOut>(
        [next](State& b, const ValueIn& in, KernelStatusOut&, const void*) {
            return onInstance(b, in.value, [&](SimulatedInstance& instance) { instance.state = next; });
        });
}

// Reservations: granted when free or already held by the asking file.
BoardMethod reserve(const void* State::*holder) {
    return method<StatusIn, FlagOut>([holder](State& b, const StatusIn&, FlagOut& out, const void* file) {
        // Null marks a free reservation, so the asking file needs a non-null identity. The pointer
        // is only compared here, never followed. A refusal is reported as flag 0 with a successful
        // status, so callers must read the flag. Reservations are not counted: asking twice from
        // one file answers 1 both times, and a single release then frees it.
        if (b.*holder == nullptr)
            b.*holder = file;
        out.flag = b.*holder == file ? 1 : 0;
        return kDone;
    });
}

BoardMethod release(const void* State::*holder) {
    return method<StatusIn, KernelStatusOut>(
        [holder](State& b, const StatusIn&, KernelStatusOut&, const void* file) {
            // Only the holder can free the reservation. A release from another file changes
            // nothing but still reports success.
            if (b.*holder == file)
                b.*holder = nullptr;
            return kDone;
        });
}

// Copies field by field because the wire record is a separate type whose clock values are held in
// FxpWire form. A field added to both records must be added here too, or it will not reach the
// caller.
BoardCapabilitiesWire toWire(const BoardCapabilities& c) {
    BoardCapabilitiesWire wire;
    wire.channelCount = c.channelCount;
    wire.ncoEngineSupport = c.ncoEngineSupport;
    wire.wfmEngineSupport = c.wfmEngineSupport;
    wire.fixedDacEngineSupport = c.fixedDacEngineSupport;
    wire.frequencyListEngineSupport = c.frequencyListEngineSupport;
    wire.featureFlagA = c.featureFlagA;
    wire.featureFlagB = c.featureFlagB;
    wire.memorySize = c.memorySize;
    wire.lockstepReferenceRate = c.lockstepReferenceRate;
    wire.parameterWord = c.parameterWord;
    wire.lookupTableSampleBits = c.lookupTableSampleBits;
    wire.lookupTableLength = c.lookupTableLength;
    std::copy(std::begin(c.featureBytes), std::end(c.featureBytes), wire.featureBytes);
    wire.delayA = c.delayA;
    wire.delayB = c.delayB;
    std::transform(std::begin(c.clockValues), std::end(c.clockValues), wire.clockValues, FxpWire::from);
    return wire;
}

using Table = std::array<BoardMethod, kLastBoardMethod + 1>;

void addCalibrationMethods(Table& t) {
    using enum NonvolatileArea;
    // Returns the record whose fields methods 0x06, 0x07 and 0x0C change, so their updates show up
    // in the next read.
    t[0x05] = method<StatusIn, CalibrationInfoOut>(
        [](State& b, const StatusIn&, CalibrationInfoOut& out, const void*) {
            out.record = b.calibrationInformation;
            return kDone;
        });
    t[0x06] = calibrationDate(&Method05Record::secondSeconds);
    t[0x07] = calibrationDate(&Method05Record::thirdSeconds);
    // Sending the current password as the new one only checks it.
    t[0x08] = method<TwoValuesIn, KernelStatusOut>(
        [](State& b, const TwoValuesIn& in, KernelStatusOut&, const void*) {
            if (in.value != b.calibrationPasswordHash)
                return kWrongPassword;
            b.calibrationPasswordHash = in.value2;
            return kDone;
        });
    t[0x09] = areaCorrupt(kSelfCalibration);
    t[0x0A] = areaSize(kSelfCalibration);
    t[0x0B] = areaRead(kSelfCalibration);
    t[0x0C] = method<SelfCalibrationWriteIn, KernelStatusOut>(
        [](State& b, const SelfCalibrationWriteIn& in, KernelStatusOut&, const void*) {
            const MethodOutcome outcome = writeArea(b, kSelfCalibration, in.address, in.size);
            // The date and temperature are updated only after the bytes were stored. Both kinds of
            // failure have to be tested, since a write that is too large reports error 0 with a
            // nonzero kernel status; without the second test the record would describe data that
            // was never kept.
            if (outcome.error == 0 && outcome.kernelStatus == kDone) {
                b.calibrationInformation.firstSeconds = in.seconds;
                b.calibrationInformation.temperatureTenths = in.temperatureTenths;
            }
            return outcome;
        });
    t[0x0D] = areaCorrupt(kExternalCalibration);
    t[0x0E] = areaSize(kExternalCalibration);
    t[0x0F] = areaRead(kExternalCalibration);
    t[0x10] = method<ExternalCalibrationWriteIn, KernelStatusOut>(
        [](State& b, const ExternalCalibrationWriteIn& in, KernelStatusOut&, const void*) {
            // The password is checked before the buffer, so a wrong password is reported even when
            // the address is bad as well. The explicit MethodOutcome gives both returns the same
            // type, which the lambda's deduced return type requires.
            if (in.passwordHash != b.calibrationPasswordHash)
                return MethodOutcome(kWrongPassword);
            return writeArea(b, kExternalCalibration, in.address, in.size);
        });
    t[0x11] = areaCorrupt(kUserData);
    t[0x12] = areaSize(kUserData);
    t[0x13] = areaRead(kUserData);
    t[0x14] =
        method<BufferIn, KernelStatusOut>([](State& b, const BufferIn& in, KernelStatusOut&, const void*) {
            return writeArea(b, kUserData, in.address, in.size);
        });
    // Puts each area back to its default state. The calibration record and the password hash are
    // kept elsewhere and stay as they are.
    t[0x1E] = method<StatusIn, KernelStatusOut>([](State& b, const StatusIn&, KernelStatusOut&, const void*) {
        for (NonvolatileAreaState& area : b.areas)
            area = NonvolatileAreaState{};
        return kDone;
    });
}

void addBoardLevelMethods(Table& t) {
    t[0x01] = ratioReading(&State::temperatures, &SimulatedBoardConfiguration::temperature);
    t[0x02] = ratioReading(&State::powers, &SimulatedBoardConfiguration::power);
    t[0x03] = acceptedOnly<StatusIn>();
    t[0x04] = method<StatusIn, KernelStatusOut>([](State& b, const StatusIn&, KernelStatusOut&, const void*) {
        b.engineFlags.clearAll();
        return kDone;
    });
    t[0x15] = method<BoardSettingsIn, KernelStatusOut>(
        [](State& b, const BoardSettingsIn& in, KernelStatusOut&, const void*) {
            b.boardSettings = in.settings;
            return kDone;
        });
    // A commit applies nothing here; it is only counted in the board state.
    t[0x16] = method<StatusIn, KernelStatusOut>([](State& b, const StatusIn&, KernelStatusOut&, const void*) {
        ++b.commitCount;
        return kDone;
    });
    // A register that was never written reads as 0 with success. The lookup uses find, so reading
    // does not create an entry.
    t[0x17] = method<ValueIn, U32Out>([](State& b, const ValueIn& in, U32Out& out, const void*) {
        const auto found = b.registers.find(in.value);
        out.result = found == b.registers.end() ? 0 : found->second;
        return kDone;
    });
    t[0x18] = method<TwoValuesIn, KernelStatusOut>(
        [](State& b, const TwoValuesIn& in, KernelStatusOut&, const void*) {
            b.registers[in.value] = in.value2;
            return kDone;
        });
    t[0x19] = method<ValueAndBufferIn, KernelStatusOut>(
        [](State& b, const ValueAndBufferIn& in, KernelStatusOut&, const void*) -> MethodOutcome {
            if (!reachable(in.address, in.size))
                return MethodOutcome::failure(EFAULT);
            // The sum is formed in 64 bits so that it cannot wrap: offset 0xFFFFFFFF with size 2
            // gives 0x100000001 and is refused, while a 32-bit sum would be 1 and pass. A range
            // ending exactly at the end of the EEPROM is accepted.
            if (std::uint64_t{in.value} + in.size > b.eeprom.size())
                return kInvalidArgument;
            copyToUser(in.address, b.eeprom.data() + in.value, in.size);
            return kDone;
        });
    t[0x1A] = method<ValueAndBufferIn, KernelStatusOut>(
        [](State& b, const ValueAndBufferIn& in, KernelStatusOut&, const void*) -> MethodOutcome {
            if (!reachable(in.address, in.size))
                return MethodOutcome::failure(EFAULT);
            // The whole range is checked before copying, so a write that runs past the end changes
            // no byte at all; it is not cut short.
            if (std::uint64_t{in.value} + in.size > b.eeprom.size())
                return kInvalidArgument;
            copyFromUser(b.eeprom.data() + in.value, in.address, in.size);
            return kDone;
        });
    t[0x1D] =
        method<ValueIn, KernelStatusOut>([](State& b, const ValueIn& in, KernelStatusOut&, const void*) {
            b.calibrationAdcPath = in.value;
            return kDone;
        });
    t[0x1F] = method<U16In, KernelStatusOut>([](State& b, const U16In& in, KernelStatusOut&, const void*) {
        b.voltageRefAdjust = in.value;
        return kDone;
    });
    t[0x20] = method<StatusIn, U16Out>([](State& b, const StatusIn&, U16Out& out, const void*) {
        out.value = b.voltageRefAdjust;
        return kDone;
    });
    t[0x21] = method<ReferenceClockIn, KernelStatusOut>(
        [](State& b, const ReferenceClockIn& in, KernelStatusOut&, const void*) {
            b.referenceClock = in.settings;
            return kDone;
        });
    t[0x22] = method<StatusIn, ReferenceClockOut>(
        [](State& b, const StatusIn&, ReferenceClockOut& out, const void*) {
            out.settings = b.referenceClock;
            return kDone;
        });
    // The answer does not depend on the path stored by 0x1D; it is the one value held in the board
    // state.
    t[0x23] = method<StatusIn, U32Out>([](State& b, const StatusIn&, U32Out& out, const void*) {
        out.result = b.calibrationAdcValue;
        return kDone;
    });
    t[0x2D] = method<StatusIn, BoardCapabilitiesOut>(
        [](State& b, const StatusIn&, BoardCapabilitiesOut& out, const void*) {
            out.capabilities = toWire(simulatedBoard::capabilities(b.configuration.productCode));
            return kDone;
        });
    for (const std::uint8_t number : {0x2E, 0x30, 0x31, 0x49, 0x4A, 0x4C, 0x5F})
        t[number] = acceptedOnly<StatusIn>();
    // The result field is left alone, so the caller gets back what it had placed there.
    t[0x2F] = method<StatusIn, U32Out>([](State&, const StatusIn&, U32Out&, const void*) { return kDone; });
    t[0x43] = acceptedOnly<TwoValuesIn>();
    // A number without a stored reading answers 0 with success, so it cannot be told apart from a
    // stored reading of 0.
    t[0x52] = method<ValueIn, U32Out>([](State& b, const ValueIn& in, U32Out& out, const void*) {
        const auto found = b.sensorReadings.find(in.value);
        out.result = static_cast<std::uint32_t>(found == b.sensorReadings.end() ? 0 : found->second);
        return kDone;
    });
    // Answers the settings that 0x54 stored under the same number.
    t[0x53] = method<ValueIn, Method53Out>([](State& b, const ValueIn& in, Method53Out& out, const void*) {
        out.settings = b.method53Settings[in.value];
        return kDone;
    });
    t[0x54] = method<Method54In, KernelStatusOut>(
        [](State& b, const Method54In& in, KernelStatusOut&, const void*) {
            b.method53Settings[in.value] = in.settings;
            return kDone;
        });
    // The two reservations are held independently, so one file may hold the FPGA download while
    // another holds waveform writing.
    t[0x55] = reserve(&State::fpgaDownloadHolder);
    t[0x56] = release(&State::fpgaDownloadHolder);
    t[0x57] = reserve(&State::waveformWriteHolder);
    t[0x58] = release(&State::waveformWriteHolder);
    t[0x59] = acceptedOnly<ValueIn>();
    t[0x5A] =
        method<StatusIn, FirmwareInfoOut>([](State& b, const StatusIn&, FirmwareInfoOut& out, const void*) {
            out.info = b.configuration.firmwareInfo;
            return kDone;
        });
    t[0x5B] = method<TriggerSyncIn, KernelStatusOut>(
        [](State& b, const TriggerSyncIn& in, KernelStatusOut&, const void*) {
            b.triggerSync[in.index] = in.settings;
            return kDone;
        });
}

void addChannelMethods(Table& t) {
    t[0x1B] = method<AnalogFrontEndIn, KernelStatusOut>(
        [](State& b, const AnalogFrontEndIn& in, KernelStatusOut&, const void*) {
            // Front-end settings are kept apart from the instances, so onInstance is not used and
            // the index is checked here before it selects an element.
            if (!b.hasIndex(in.channel))
                return kIndexOutOfRange;
            b.frontEnds[in.channel] = in.settings;
            return kDone;
        });
    t[0x1C] = method<ValueIn, AnalogFrontEndOut>(
        [](State& b, const ValueIn& in, AnalogFrontEndOut& out, const void*) {
            if (!b.hasIndex(in.value))
                return kIndexOutOfRange;
            out.settings = b.frontEnds[in.value];
            return kDone;
        });
    t[0x24] = method<InstanceAndU16In, KernelStatusOut>(
        [](State& b, const InstanceAndU16In& in, KernelStatusOut&, const void*) {
            return onInstance(b, in.instance, [&](SimulatedInstance& i) { i.fixedDacValue = in.value; });
        });
    t[0x25] = method<PathSelectIn, KernelStatusOut>(
        [](State& b, const PathSelectIn& in, KernelStatusOut&, const void*) {
            return onInstance(b, in.instance, [&](SimulatedInstance& i) { i.pathSelect = in.settings; });
        });
    t[0x26] = method<OscillatorIn, KernelStatusOut>(
        [](State& b, const OscillatorIn& in, KernelStatusOut&, const void*) {
            return onInstance(b, in.value, [&](SimulatedInstance& i) { i.oscillator = in.settings; });
        });
    t[0x27] = method<ValueAndBufferIn, KernelStatusOut>(
        [](State& b, const ValueAndBufferIn& in, KernelStatusOut&, const void*) -> MethodOutcome {
            // The size counts 32-bit words, not bytes: 3 words need 12 bytes. The product is
            // formed in 64 bits because 0x40000000 words would otherwise wrap to 0 bytes, and a
            // null address would then pass the check.
            const std::uint64_t bytes = std::uint64_t{in.size} * sizeof(std::uint32_t);
            if (!reachable(in.address, bytes))
                return MethodOutcome::failure(EFAULT);
            return onInstance(b, in.value, [&](SimulatedInstance& i) {
                // The new data replaces the whole buffer, and a size of 0 empties it. The resize
                // must come first so that the copy has room for all its bytes.
                i.ncoBuffer.resize(in.size);
                copyFromUser(reinterpret_cast<std::byte*>(i.ncoBuffer.data()), in.address, bytes);
            });
        });
    t[0x2B] = method<DigitalCorrectionIn, KernelStatusOut>([](State& b, const DigitalCorrectionIn& in,
                                                              KernelStatusOut&, const void*) {
        return onInstance(b, in.instance, [&](SimulatedInstance& i) { i.digitalCorrection = in.settings; });
    });
    t[0x32] = instanceState(InstanceState::kPrepared);
    t[0x34] = instanceState(InstanceState::kRunning);
    t[0x35] = instanceState(InstanceState::kStopped);
    t[0x42] = method<ChannelSettingsIn, KernelStatusOut>(
        [](State& b, const ChannelSettingsIn& in, KernelStatusOut&, const void*) {
            // One request updates two places: the channel's front end and the instance's engine
            // settings. The front end is the same one that 0x1B writes, so 0x1C reads back
            // whichever request came last. The index check in onInstance guards both writes.
            return onInstance(b, in.value, [&](SimulatedInstance& i) {
                b.frontEnds[in.value] = in.settings.frontEnd;
                i.engine = in.settings.engine;
            });
        });
    // These requests have no effect on the board beyond the index check. The entries after the
    // loop do the same for other input blocks, since the input type fixes the size stored in each
    // entry.
    for (const std::uint8_t number : {0x28, 0x29, 0x33, 0x48, 0x4E, 0x4F, 0x50, 0x60, 0x40}) {
        t[number] = indexChecked<ValueIn>();
    }
    t[0x2A] = indexChecked<TwoValuesIn>();
    t[0x2C] = indexChecked<ValueAndFlagIn>();
    t[0x4D] = indexChecked<ThreeValuesIn>();
    t[0x5C] = indexChecked<ThreeValuesIn>();
    t[0x38] = indexChecked<ValueStatusFlagIn>();
    t[0x44] = indexChecked<Method44In>();
    t[0x47] = indexChecked<Method47In>();
    // Written out because indexChecked reads a field named value, while this block calls its index
    // instance. The settings themselves are not kept.
    t[0x37] = method<GenerationSettingsIn, KernelStatusOut>(
        [](State& b, const GenerationSettingsIn& in, KernelStatusOut&, const void*) {
            return indexStatus(b, in.instance);
        });
    t[0x3E] =
        method<TransferRequestIn, KernelStatusOut>([](State& b, const TransferRequestIn& in, KernelStatusOut&,
                                                      const void*) { return indexStatus(b, in.instance); });
    // Answers a separate field, not the state set by 0x32, 0x34 and 0x35, so starting or stopping
    // an instance does not change this answer. For a bad index the result keeps the caller's
    // preset.
    t[0x5E] = method<ValueIn, U32Out>([](State& b, const ValueIn& in, U32Out& out, const void*) {
        return onInstance(b, in.value,
                          [&](const SimulatedInstance& i) { out.result = i.reportedGenerationState; });
    });
    t[0x41] = method<ValueIn, U64Out>(
        [](State& b, const ValueIn& in, U64Out&, const void*) { return indexStatus(b, in.value); });
    // The traits depend on both the product code and the index. They are filled in before the
    // index is judged, so the caller must check the status before using them.
    t[0x36] = method<ValueStatusFlagIn, HWTraitsOut>(
        [](State& b, const ValueStatusFlagIn& in, HWTraitsOut& out, const void*) {
            out.traits = simulatedBoard::generationTraits(b.configuration.productCode, in.value);
            return indexStatus(b, in.value);
        });
    t[0x51] = method<TwoValuesIn, Method51Out>([](State& b, const TwoValuesIn& in, Method51Out& out,
                                                  const void*) { return syncMeasurement(b, in, out); });
    // The record is the same for each index; the index only decides the status. The fixed-point
    // member has to be converted to its wire form, which is why the record is rebuilt here.
    t[0x5D] = method<ValueIn, Method5DOut>([](State& b, const ValueIn& in, Method5DOut& out, const void*) {
        const Method5DRecord record = simulatedBoard::method5DRecord();
        out.record = Method5DRecordWire{
            .value = record.value, .value2 = record.value2, .fixedPoint = FxpWire::from(record.fixedPoint)};
        return indexStatus(b, in.value);
    });
}

void addEngineFlagMethods(Table& t) {
    t[0x45] = setFlag(Kind::kFrequencyListRunning);
    t[0x46] = clearFlag(Kind::kFrequencyListRunning);
    t[0x4B] = flagIsClear(Kind::kFrequencyListRunning);
    t[0x39] = setFlag(Kind::kWaveformCommand);
    // Two different requests clear the same flag, so after either of them 0x3C answers 1 for that
    // index.
    t[0x3A] = clearFlag(Kind::kWaveformCommand);
    t[0x3B] = clearFlag(Kind::kWaveformCommand);
    t[0x3C] = flagIsClear(Kind::kWaveformCommand);
    // Leaves the flag field as the caller sent it and reports only the index status, whereas 0x3F
    // below always writes 1.
    t[0x3D] = method<ValueIn, FlagOut>(
        [](State& b, const ValueIn& in, FlagOut&, const void*) { return indexStatus(b, in.value); });
    t[0x3F] = method<ValueIn, FlagOut>([](State& b, const ValueIn& in, FlagOut& out, const void*) {
        out.flag = 1;
        return indexStatus(b, in.value);
    });
}

// The fillers assign separate numbers, so their order does not matter. None of them assigns number
// 0, and that slot keeps its default entry.
Table makeTable() {
    Table table;
    addCalibrationMethods(table);
    addBoardLevelMethods(table);
    addChannelMethods(table);
    addEngineFlagMethods(table);
    return table;
}

}  // namespace

// The table is built on the first call, and the language makes that initialization happen once
// even when several threads arrive together. The returned reference stays valid for the rest of
// the process.
const std::array<BoardMethod, kLastBoardMethod + 1>& boardMethods() {
    // Never destroyed: a call still running while the process exits finds the table whole.
    static const Table& table = *new Table(makeTable());
    return table;
}

}  // namespace qxVelmarQXFgenPlugin::simulatedDevice
