/*
 * Fixes, byte for byte, what a board request and its answer look like in memory as they pass
 * between tInterfaceProxy_velmar and the kernel driver. A proxy method fills an input block by
 * naming its members, and a member it leaves out takes its default; the answer lands in an output
 * block, from which the method copies the payload to its caller. The proxy methods leave status
 * and kstatus to the call helpers. The static_asserts at the end tie every record to its size and
 * offsets, so a member that is added, widened or moved stops the build instead of shifting what
 * the driver reads.
 */
#pragma once

#include <cstddef>
#include <cstdint>

#include "boardInterface/KernelSettingRecords.h"
#include "boardInterface/VelmarDriverRecords.h"
#include "hardware/driverProxy/BoardCapabilities.h"
#include "hardware/driverProxy/KernelBlocks.h"

// Input and output blocks of the board's kernel-driver methods (command type 0x01), one record per
// shape. Input blocks end with (or, for 0x36 and 0x38, carry in the middle) the caller's status code;
// output blocks end with the kernel's status code. Padding is spelled out and starts at zero; presets
// are the output blocks' initialisers.
namespace qxVelmarQXFgenPlugin::kernelBlocks {

// --- Input blocks -------------------------------------------------------------------------------------

struct ThreeValuesIn {
    // Shape of 0x4D and 0x5C. Three words and the status fill 16 bytes, so no padding is needed.
    std::uint32_t value = 0;
    std::uint32_t value2 = 0;
    std::uint32_t value3 = 0;
    std::int32_t status = 0;
};

// 0x06, 0x07
struct TimeAndPasswordIn {
    // The 8-byte member comes first: the hash and the status then fill bytes 8 to 15 and leave no
    // gap on either side.
    std::int64_t seconds = 0;
    std::uint32_t passwordHash = 0;
    std::int32_t status = 0;
};

// 0x0B, 0x0F, 0x13, 0x14
struct BufferIn {
    // The address is held as a 64-bit integer, not as a pointer, so the block keeps its 16 bytes
    // whatever the pointer width of the process. Only the address is sent, not the bytes behind
    // it, so the caller's buffer must stay valid for the whole call.
    std::uint64_t address = 0;
    std::uint32_t size = 0;
    std::int32_t status = 0;
};

// 0x0C
struct SelfCalibrationWriteIn {
    std::uint64_t address = 0;
    std::uint32_t size = 0;
    // Sent as 0, because writeSelfCalibrationData does not name it. It also fills bytes 12 to 15,
    // so that the 8-byte seconds start at 16.
    std::uint32_t zero = 0;
    std::int64_t seconds = 0;
    std::int32_t temperatureTenths = 0;
    std::int32_t status = 0;
};

// 0x10
struct ExternalCalibrationWriteIn {
    std::uint64_t address = 0;
    std::uint32_t size = 0;
    std::uint32_t passwordHash = 0;
    std::int32_t status = 0;
    // The 8-byte alignment of address rounds the 20 used bytes up to 24 in any case; naming the
    // last four makes them zero rather than indeterminate.
    std::uint32_t reserved = 0;
};

// 0x15
struct BoardSettingsIn {
    Method15Settings settings{};
    std::int32_t status = 0;
};

// 0x19, 0x1A, 0x27
struct ValueAndBufferIn {
    std::uint32_t value = 0;
    // Moves the 8-byte address from offset 4 to offset 8 by a named member instead of a hidden
    // gap.
    std::uint32_t reserved = 0;
    std::uint64_t address = 0;
    std::uint32_t size = 0;
    std::int32_t status = 0;
};

// 0x1B
struct AnalogFrontEndIn {
    std::uint32_t channel = 0;
    AnalogFrontEndRecord settings{};
    std::int32_t status = 0;
};

// 0x1F
struct U16In {
    std::uint16_t value = 0;
    // Two bytes of value and these two bring the status to offset 4, its natural alignment.
    std::uint8_t reserved[2] = {};
    std::int32_t status = 0;
};

// 0x21
struct ReferenceClockIn {
    Method21Settings settings{};
    std::int32_t status = 0;
};

// 0x24
struct InstanceAndU16In {
    std::uint32_t instance = 0;
    std::uint16_t value = 0;
    std::uint8_t reserved[2] = {};
    std::int32_t status = 0;
};

// 0x25
struct PathSelectIn {
    std::uint32_t instance = 0;
    qxvelmarkbdtypes::FpgaPathSelectSettings settings{};
    std::int32_t status = 0;
};

// 0x26
struct OscillatorIn {
    std::uint32_t value = 0;
    std::uint32_t reserved0 = 0;
    Method26Settings settings{};
    std::int32_t status = 0;
    // The settings end at 72 and the status at 76; these four bytes complete the 80.
    std::uint32_t reserved1 = 0;
};

// 0x2B
struct DigitalCorrectionIn {
    std::uint32_t instance = 0;
    qxvelmarkbdtypes::DigitalCorrectionSettings settings{};
    std::int32_t status = 0;
};

// 0x2C
struct ValueAndFlagIn {
    std::uint32_t value = 0;
    std::uint8_t flag = 0;
    std::uint8_t reserved[3] = {};
    std::int32_t status = 0;
};

// 0x36, 0x38: the status stands between the value and the flag.
struct ValueStatusFlagIn {
    std::uint32_t value = 0;
    // This record and ValueAndFlagIn are both 12 bytes long, with status and flag in exchanged
    // places (4 and 8 here, 8 and 4 there). A size check cannot tell them apart, so the wrong one
    // would compile and send the flag where the driver expects the status.
    std::int32_t status = 0;
    std::uint8_t flag = 0;
    std::uint8_t reserved[3] = {};
};

// 0x37
struct GenerationSettingsIn {
    std::uint32_t instance = 0;
    GenerationSettingsBlock settings{};
    std::int32_t status = 0;
};

// 0x3E
struct TransferRequestIn {
    std::uint32_t instance = 0;
    std::uint32_t reserved0 = 0;
    TransferRequestBlock request{};
    std::int32_t status = 0;
    std::uint32_t reserved1 = 0;
};

// 0x42
struct ChannelSettingsIn {
    std::uint32_t value = 0;
    std::uint32_t reserved0 = 0;
    Method42Settings settings{};
    std::int32_t status = 0;
    std::uint32_t reserved1 = 0;
};

// 0x44
struct Method44In {
    std::uint32_t value = 0;
    // Without this word the compiler would insert the same gap itself, since value2 needs an
    // offset divisible by 8, but its content would not be defined.
    std::uint32_t reserved0 = 0;
    std::uint64_t value2 = 0;
    std::uint32_t value3 = 0;
    std::uint32_t value4 = 0;
    std::int32_t status = 0;
    std::uint32_t reserved1 = 0;
};

// 0x47
struct Method47In {
    std::uint32_t value = 0;
    std::uint32_t reserved0 = 0;
    Method47Settings settings{};
    std::int32_t status = 0;
    std::uint32_t reserved1 = 0;
};

// 0x5B
struct TriggerSyncIn {
    std::uint32_t index = 0;
    qxvelmarkbdtypes::TriggerSyncSettings settings{};
    std::int32_t status = 0;
};

// 0x54
struct Method54In {
    std::uint32_t value = 0;
    Method53Settings settings{};
    std::int32_t status = 0;
};

// --- Output blocks ------------------------------------------------------------------------------------

// 0x01, 0x02
struct RatioOut {
    std::int32_t numerator = 0;
    std::int32_t denominator = 0;
    std::int32_t kstatus = 0;
};

// Answer of the yes-or-no methods 0x09, 0x0D, 0x11, 0x3C, 0x3D, 0x3F, 0x4B, 0x55 and 0x57. The
// flag is a byte and not a bool because the driver fills it: a bool object holding, say, 2 has no
// defined value, while the readers here compare the byte with 0.
struct FlagOut {
    std::uint8_t flag = 0;
    std::uint8_t reserved[3] = {};
    std::int32_t kstatus = 0;
};

// 0x20
struct U16Out {
    std::uint16_t value = 0;
    std::uint8_t reserved[2] = {};
    std::int32_t kstatus = 0;
};

// 0x05
struct CalibrationInfoOut {
    Method05Record record{};
    std::int32_t kstatus = 0;
    // The record takes 32 bytes and kstatus ends at 36; this rounds the block to 40.
    std::uint32_t reserved = 0;
};

// 0x1C: the filter reads as enabled unless the kernel says otherwise.
struct AnalogFrontEndOut {
    // The designated initialiser replaces one default and leaves the other members at theirs.
    // readAnalogFrontEnd copies the whole record, so the preset reaches the caller if the driver
    // leaves the field unwritten.
    AnalogFrontEndRecord settings{.afeFilterEnable = 1};
    std::int32_t kstatus = 0;
};

// 0x22: the DAC code reads as mid-scale unless the kernel says otherwise.
struct ReferenceClockOut {
    // 0x8000 is 32768, half of the 65536 codes that 16 bits can hold.
    Method21Settings settings{.phaseFrequencyDac = 0x8000};
    std::int32_t kstatus = 0;
};

// 0x2D
struct BoardCapabilitiesOut {
    // Holds the wire form, not BoardCapabilities itself: readBoardCapabilities converts it with
    // fromWire, so the type used by the rest of the program may differ from the layout the driver
    // fills.
    BoardCapabilitiesWire capabilities{};
    std::int32_t kstatus = 0;
    std::uint32_t reserved = 0;
};

// 0x36
struct HWTraitsOut {
    HWTraitsRecord traits{};
    std::int32_t kstatus = 0;
    std::uint32_t reserved = 0;
};

// 0x51
struct Method51Out {
    Method51Words first{};
    Method51Words second{};
    // Starts at 32, after two word records of 16 bytes each, and is therefore aligned without
    // padding.
    std::uint64_t third = 0;
    std::int32_t kstatus = 0;
    std::uint32_t reserved = 0;
};

// 0x53
struct Method53Out {
    Method53Settings settings{};
    std::int32_t kstatus = 0;
};

// 0x5A
struct FirmwareInfoOut {
    FirmwareInfo info{};
    std::int32_t kstatus = 0;
    std::uint32_t reserved = 0;
};

// 0x5D
struct Method5DOut {
    Method5DRecordWire record{};
    std::int32_t kstatus = 0;
    std::uint32_t reserved = 0;
};

// --- Layout checks ------------------------------------------------------------------------------------

static_assert(sizeof(ThreeValuesIn) == 16 && offsetof(ThreeValuesIn, status) == 12);
static_assert(sizeof(TimeAndPasswordIn) == 16);
static_assert(offsetof(TimeAndPasswordIn, passwordHash) == 8 && offsetof(TimeAndPasswordIn, status) == 12);
static_assert(sizeof(BufferIn) == 16 && offsetof(BufferIn, size) == 8 && offsetof(BufferIn, status) == 12);
// 8 + 4 + 4 + 8 + 4 + 4 = 32. The offsets are checked as well as the size, because exchanging two
// members of equal width would leave the size unchanged.
static_assert(sizeof(SelfCalibrationWriteIn) == 32);
static_assert(offsetof(SelfCalibrationWriteIn, size) == 8 && offsetof(SelfCalibrationWriteIn, zero) == 12);
static_assert(offsetof(SelfCalibrationWriteIn, seconds) == 16);
static_assert(offsetof(SelfCalibrationWriteIn, temperatureTenths) == 24);
static_assert(offsetof(SelfCalibrationWriteIn, status) == 28);
static_assert(sizeof(ExternalCalibrationWriteIn) == 24);
static_assert(offsetof(ExternalCalibrationWriteIn, passwordHash) == 12);
static_assert(offsetof(ExternalCalibrationWriteIn, status) == 16);
static_assert(sizeof(BoardSettingsIn) == 20 && offsetof(BoardSettingsIn, status) == 16);
static_assert(sizeof(ValueAndBufferIn) == 24 && offsetof(ValueAndBufferIn, address) == 8);
static_assert(offsetof(ValueAndBufferIn, size) == 16 && offsetof(ValueAndBufferIn, status) == 20);
static_assert(sizeof(AnalogFrontEndIn) == 32 && offsetof(AnalogFrontEndIn, settings) == 4);
static_assert(offsetof(AnalogFrontEndIn, status) == 28);
static_assert(sizeof(U16In) == 8 && offsetof(U16In, status) == 4);
static_assert(sizeof(ReferenceClockIn) == 12 && offsetof(ReferenceClockIn, status) == 8);
static_assert(sizeof(InstanceAndU16In) == 12 && offsetof(InstanceAndU16In, value) == 4);
static_assert(offsetof(InstanceAndU16In, status) == 8);
static_assert(sizeof(PathSelectIn) == 16 && offsetof(PathSelectIn, settings) == 4);
static_assert(offsetof(PathSelectIn, status) == 12);
// The settings record is declared elsewhere, and these two checks also pin its extent: from offset
// 8 to the status at 72 there is room for exactly 64 bytes, and 72 + 4 + 4 = 80.
static_assert(sizeof(OscillatorIn) == 80 && offsetof(OscillatorIn, settings) == 8);
static_assert(offsetof(OscillatorIn, status) == 72);
static_assert(sizeof(DigitalCorrectionIn) == 16 && offsetof(DigitalCorrectionIn, settings) == 4);
static_assert(offsetof(DigitalCorrectionIn, status) == 12);
static_assert(sizeof(ValueAndFlagIn) == 12 && offsetof(ValueAndFlagIn, flag) == 4);
static_assert(offsetof(ValueAndFlagIn, status) == 8);
static_assert(sizeof(ValueStatusFlagIn) == 12 && offsetof(ValueStatusFlagIn, status) == 4);
static_assert(offsetof(ValueStatusFlagIn, flag) == 8);
static_assert(sizeof(GenerationSettingsIn) == 44 && offsetof(GenerationSettingsIn, settings) == 4);
static_assert(offsetof(GenerationSettingsIn, status) == 40);
static_assert(sizeof(TransferRequestIn) == 64 && offsetof(TransferRequestIn, request) == 8);
static_assert(offsetof(TransferRequestIn, status) == 56);
// Leaves 88 bytes for the settings, from 8 to 96; a field added to Method42Settings fails here.
static_assert(sizeof(ChannelSettingsIn) == 104 && offsetof(ChannelSettingsIn, settings) == 8);
static_assert(offsetof(ChannelSettingsIn, status) == 96);
static_assert(sizeof(Method44In) == 32 && offsetof(Method44In, value2) == 8);
static_assert(offsetof(Method44In, value3) == 16 && offsetof(Method44In, value4) == 20);
static_assert(offsetof(Method44In, status) == 24);
static_assert(sizeof(Method47In) == 40 && offsetof(Method47In, settings) == 8);
static_assert(offsetof(Method47In, status) == 32);
static_assert(sizeof(TriggerSyncIn) == 20 && offsetof(TriggerSyncIn, settings) == 4);
static_assert(offsetof(TriggerSyncIn, status) == 16);
static_assert(sizeof(Method54In) == 32 && offsetof(Method54In, settings) == 4);
static_assert(offsetof(Method54In, status) == 28);

static_assert(sizeof(RatioOut) == 12 && offsetof(RatioOut, kstatus) == 8);
static_assert(sizeof(FlagOut) == 8 && offsetof(FlagOut, kstatus) == 4);
static_assert(sizeof(U16Out) == 8 && offsetof(U16Out, kstatus) == 4);
static_assert(sizeof(CalibrationInfoOut) == 40 && offsetof(CalibrationInfoOut, kstatus) == 32);
static_assert(sizeof(AnalogFrontEndOut) == 28 && offsetof(AnalogFrontEndOut, kstatus) == 24);
static_assert(sizeof(ReferenceClockOut) == 12 && offsetof(ReferenceClockOut, kstatus) == 8);
// The wire record must fill 232 bytes; kstatus and the reserved word bring the block to 240.
static_assert(sizeof(BoardCapabilitiesOut) == 240 && offsetof(BoardCapabilitiesOut, kstatus) == 232);
static_assert(sizeof(HWTraitsOut) == 56 && offsetof(HWTraitsOut, kstatus) == 48);
static_assert(sizeof(Method51Out) == 48 && offsetof(Method51Out, second) == 16);
static_assert(offsetof(Method51Out, third) == 32 && offsetof(Method51Out, kstatus) == 40);
static_assert(sizeof(Method53Out) == 28 && offsetof(Method53Out, kstatus) == 24);
static_assert(sizeof(FirmwareInfoOut) == 24 && offsetof(FirmwareInfoOut, kstatus) == 16);
static_assert(sizeof(Method5DOut) == 32 && offsetof(Method5DOut, kstatus) == 24);

}  // namespace qxVelmarQXFgenPlugin::kernelBlocks
