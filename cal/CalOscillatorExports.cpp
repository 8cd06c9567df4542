// The board's numerically controlled oscillator, driven directly on every channel: its frequency and
// phase words, square-wave timing, quarter-sine mode, built-in tables, start and stop.
#include <cmath>
#include <cstdint>
#include <iterator>
#include <memory>
#include <vector>

#include "builders/settings/NcoFrequencyCalculator.h"
#include "builders/settings/NcoPhaseWord.h"
#include "builders/settings/NcoSquareWaveCalculator.h"
#include "cal/CalExportCall.h"
#include "cal/CalValueChecks.h"
#include "foundation/identity/Export.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/ErrorCodes.h"
#include "foundation/qxerr/Exception.h"
#include "hardware/components/engine/NcoWaveformTables.h"
#include "qxVelmarCalData/InvalidSelector.h"

namespace qxVelmarQXFgenPlugin::calOscillator {
namespace {

using calExport::onSession;
using NcoTable = std::vector<std::uint32_t>;

constexpr std::uint64_t kNcoWordWidth = 18;

// Gives the three-argument generator the one-argument shape that the table of fill functions
// needs.
void fillNcoSquareTable(std::uint32_t* words) {
    generateNcoSquareTable(words, nullptr, 50.0);
}

// The built-in tables, indexed by the waveform type of qxVelmarCal_SelectNcoWaveform.
using NcoTableFill = void (*)(std::uint32_t*);
// The order is part of the interface: 0 sine, 1 square, 2 triangle, 3 ramp up, 4 ramp down, 5
// noise. Moving an entry changes what existing callers get. Each function receives only a pointer,
// to a buffer of kNcoTableLength words.
constexpr NcoTableFill kNcoWaveformTables[] = {copyNcoSineTable,     fillNcoSquareTable,
                                               copyNcoTriangleTable, copyNcoRampUpTable,
                                               copyNcoRampDownTable, generateNcoNoiseTable};

// The oscillator settings with the frequency and phase words of `frequency` and `phase`; every other
// field 0. `realisedFrequency` receives the frequency the word makes.
NcoSettings ncoSettingsFor(VelmarHardware& board, double frequency, double phase, double& realisedFrequency) {
    const DeviceInfoRecord& info = board.getDeviceInfoRecord();
    const double sampleRate = info.dataClockFrequency;
    const double multiplier = info.samplesPerCycle;
    const double minimum = info.ncoFrequencyLimits[0];
    // Half the oscillator clock, which is the data clock times the samples per cycle: 100 MHz and
    // 4 samples would give a 400 MHz clock and a maximum of 200 MHz. The test below refuses 200
    // MHz itself, since its ratio is exactly 0.5. It is written as a negated "less than" so that a
    // ratio that is no number is refused too.
    const double maximum = multiplier * sampleRate * 0.5;
    // Half the oscillator clock and above, or no number, would silently make the frequency word 0 (DC).
    if (!std::isfinite(frequency) || !(frequency / (sampleRate * multiplier) < 0.5))
        calChecks::throwOutOfRange("frequency", minimum, maximum, frequency);
    // Starting from zero leaves both waveform modes off; an export that wants one sets its flag
    // afterwards.
    NcoSettings settings{};
    NcoFrequencyCalculator().calculate(realisedFrequency, settings.ncoFrequency, sampleRate, multiplier,
                                       frequency, minimum, maximum);
    // The phase is not checked here, so a caller passes either a constant or a value that
    // requireFinite has already accepted.
    settings.ncoPhase = static_cast<std::uint32_t>(convertPhaseToNcoPhaseWord(nullptr, phase));
    return settings;
}

// Every channel gets the same complete structure, so fields the calling export did not set are
// handed over as 0.
void writeSettingsToEveryChannel(VelmarHardware& board, const NcoSettings& settings) {
    calExport::forEachBoardChannel(
        board, [&](std::uint32_t channel) { board.updateDriverMethod26(channel, settings); });
}

void writeTableToEveryChannel(VelmarHardware& board, const NcoTable& table) {
    calExport::forEachBoardChannel(board, [&](std::uint32_t channel) {
        board.writeNcoBuffer(channel, table.data(), static_cast<std::uint32_t>(table.size()));
    });
}

// The built-in tables have one fixed shape. A board whose buffer has another word width or length
// is refused before a table is built or written.
void requireBuiltInTableGeometry(VelmarHardware& board) {
    const DeviceInfoRecord& info = board.getDeviceInfoRecord();
    if (info.ncoBufferBitWidth != kNcoWordWidth || info.ncoBufferSize != kNcoTableLength)
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorSoftwareFault);
}

// The bound comes from the array itself: 5 selects noise and 6 is refused before it can index past
// the end.
NcoTable builtInTable(std::uint32_t waveformType) {
    if (waveformType >= std::size(kNcoWaveformTables))
        qxvelmarcaldata::throwInvalidSelector("Invalid waveform type", waveformType);
    // Sized in full beforehand, because the fill function writes through the bare pointer and
    // cannot grow the vector.
    NcoTable table(kNcoTableLength);
    kNcoWaveformTables[waveformType](table.data());
    return table;
}

}  // namespace

// Hands over phase 0 with the square-wave and sine flags off, not the frequency alone. No separate
// check of the arguments is needed, as ncoSettingsFor refuses a frequency that is not finite.
extern "C" QX_EXPORT int32_t qxVelmarCal_WriteNcoFrequency(uint64_t session, double frequency,
                                                           qxVelmarCal_Status* status) {
    return onSession(session, status, [&](VelmarCalSession& s) {
        // The shared pointer keeps the board object alive until the body ends.
        const std::shared_ptr<VelmarHardware> board = s.getHardware();
        double realised = 0.0;
        writeSettingsToEveryChannel(*board, ncoSettingsFor(*board, frequency, 0.0, realised));
    });
}

// The frequency is missing from the finite checks because ncoSettingsFor makes that test together
// with the upper limit. The timing is calculated even when useSquareWave is false; the flag only
// travels along with it.
extern "C" QX_EXPORT int32_t qxVelmarCal_WriteNcoSquareWave(uint64_t session, bool useSquareWave,
                                                            double frequency, double phase, double riseTime,
                                                            double fallTime, double dutyCycle,
                                                            qxVelmarCal_Status* status) {
    return onSession(
        session, status,
        [&] {
            calChecks::requireFinite("phase", phase);
            calChecks::requireFinite("riseTime", riseTime);
            calChecks::requireFinite("fallTime", fallTime);
            calChecks::requireFinite("dutyCycle", dutyCycle);
        },
        [&](VelmarCalSession& s) {
            const std::shared_ptr<VelmarHardware> board = s.getHardware();
            double realised = 0.0;
            // Must come before the timing calculation, which takes the realised frequency, the one
            // the frequency word really makes, and not the requested one.
            NcoSettings settings = ncoSettingsFor(*board, frequency, phase, realised);
            settings.useSquareWave = useSquareWave;
            const DeviceInfoRecord& info = board->getDeviceInfoRecord();
            qxvelmarkbdtypes::SquareWaveSettings& square = settings.squareWaveSettings;
            // Required by the calculator as an output; this export does not report it to the
            // caller.
            double realisedDutyCycle = 0.0;
            SquareWaveCalculator().calculate(square.fallTimeScaleFactor, square.fallTimePrescale,
                                             square.riseTimeScaleFactor, square.riseTimePrescale,
                                             square.highTimeEnd, square.fallEdgeEnd, square.lowTimeEnd,
                                             realisedDutyCycle, realised, fallTime, riseTime, dutyCycle,
                                             info.minimumRiseTimeAllowed, info.frontEndRiseTime);
            // The only write to the board, made once all fields are filled in, so a refused
            // frequency or a failing calculation leaves every channel as it was.
            writeSettingsToEveryChannel(*board, settings);
        });
}

// Runs in three steps: settings to every channel, quarter-sine table to every channel, then one
// reset of the board. The table is written and the board reset even when useSineWave is false.
extern "C" QX_EXPORT int32_t qxVelmarCal_WriteNcoSineWave(uint64_t session, bool useSineWave,
                                                          double frequency, double phase,
                                                          qxVelmarCal_Status* status) {
    return onSession(
        session, status, [&] { calChecks::requireFinite("phase", phase); },
        [&](VelmarCalSession& s) {
            const std::shared_ptr<VelmarHardware> board = s.getHardware();
            double realised = 0.0;
            NcoSettings settings = ncoSettingsFor(*board, frequency, phase, realised);
            settings.useSineWave = useSineWave;
            writeSettingsToEveryChannel(*board, settings);
            writeTableToEveryChannel(*board, ncoQuarterSineTable());
            board->reset();
        });
}

// The oscillator settings stay as they are; only the table changes.
extern "C" QX_EXPORT int32_t qxVelmarCal_SelectNcoWaveform(uint64_t session, uint32_t waveformType,
                                                           qxVelmarCal_Status* status) {
    // The geometry is checked first and the table is built before the first channel is written, so
    // a wrong board or an unknown waveform type changes nothing.
    return onSession(session, status, [&](VelmarCalSession& s) {
        const std::shared_ptr<VelmarHardware> board = s.getHardware();
        requireBuiltInTableGeometry(*board);
        writeTableToEveryChannel(*board, builtInTable(waveformType));
        board->reset();
    });
}

// Channels are started one after another from 0, not together. If channel 1 fails, channel 0 has
// already been started and the later ones are not reached.
extern "C" QX_EXPORT int32_t qxVelmarCal_InitiateNco(uint64_t session, qxVelmarCal_Status* status) {
    return onSession(session, status, [&](VelmarCalSession& s) {
        const std::shared_ptr<VelmarHardware> board = s.getHardware();
        calExport::forEachBoardChannel(*board,
                                       [&](std::uint32_t channel) { board->startWithMethod28(channel); });
    });
}

// Goes through the channels in the same order as the start, and a failure likewise ends the loop
// before the later channels.
extern "C" QX_EXPORT int32_t qxVelmarCal_AbortNco(uint64_t session, qxVelmarCal_Status* status) {
    return onSession(session, status, [&](VelmarCalSession& s) {
        const std::shared_ptr<VelmarHardware> board = s.getHardware();
        calExport::forEachBoardChannel(*board,
                                       [&](std::uint32_t channel) { board->stopWithMethod29(channel); });
    });
}

}  // namespace qxVelmarQXFgenPlugin::calOscillator
