#pragma once

#include <cstdint>

#include "boardInterface/VelmarDriverRecords.h"
#include "hardware/HardwareInterface.h"
#include "hardware/OnTheFlyBoardInterface.h"
#include "hardware/settings/HardwareSettings.h"

namespace qxvelmarcaldata {
class VelmarCalData;
}

namespace qxVelmarQXFgenPlugin {

// The whole board object: HardwareInterface plus applying a committed settings record, the single-value
// updates of the calibration code and the builders, generation-instance control and the calibration
// store. It also serves the on-the-fly attribute expert's narrow view of the board.
//
// A single-value update writes its kernel record, then issues driver method 0x16, and keeps a value that
// belongs to the settings record in the written settings before 0x16 and in the current ones after it.
// An unknown channel or instance raises 0xBFFA9178. Same threading and error rules as HardwareInterface.
class VelmarHardwareInterface : public HardwareInterface, public OnTheFlyBoardInterface {
public:
    using HardwareInterface::applyAnalogConfiguration;

    // Writes the whole record; the engines see it after the following reset.
    virtual void applySettings(const HardwareSettings& settings) = 0;
    virtual double readTemperature(std::uint32_t sensor) = 0;
    virtual double readPowerReading(std::uint32_t value) = 0;
    virtual void updateDriverMethod1D(const std::uint32_t& value) = 0;
    virtual void readAnalogFrontEnd(std::uint32_t channel, AnalogFrontEndRecord& out) = 0;
    // Front-end updates of one channel: output enable, filter enable, offset.
    virtual ChannelAnalogSettings& updateDriverMethod1B(std::uint32_t channel, bool outputEnabled) = 0;
    virtual ChannelAnalogSettings& updateDriverMethod1B_2(std::uint32_t channel, bool afeFilterEnable) = 0;
    // gainPath 1 or 2, coarse 1 to 4, medium 0 to 4, fine codes up to 15; else 0xBFFA0010 before any write.
    virtual ChannelAnalogSettings& setAnalogFrontEnd(std::uint32_t channel, std::uint32_t gainPath,
                                                     const qxvelmarkbdtypes::AfeGainSettings& gain) = 0;
    virtual ChannelAnalogSettings& updateDriverMethod1B_3(std::uint32_t channel, std::uint16_t offset) = 0;
    virtual void readVoltageReferenceDac(std::uint16_t& out) = 0;
    virtual void updateDriverMethod1F(std::uint16_t value) = 0;
    virtual void readReferenceClockRecord(Method21Settings& out) = 0;
    virtual void writeReferenceClockRecord(const Method21Settings& in) = 0;
    virtual void prepareReferenceClockWrite() = 0;
    virtual void markSettingsUnverified() = 0;
    // Reference-clock source and phase-frequency DAC code.
    virtual void updateDriverMethod21(std::uint32_t value) = 0;
    virtual void updateDriverMethod22(std::uint16_t value) = 0;
    virtual std::uint32_t readCalibrationAdc() = 0;
    // Instance updates: fixed DAC value (then starts the instance), path, oscillator block.
    virtual void updateDriverMethod24(std::uint32_t instance, std::uint16_t value) = 0;
    virtual ChannelEngineSettings& updateDriverMethod25(std::uint32_t instance, std::uint32_t pathSelect) = 0;
    virtual ChannelEngineSettings& updateDriverMethod26(std::uint32_t instance, const NcoSettings& block) = 0;
    // writeNcoBuffer changes only the written settings; resetNcoBuffer also the current ones.
    virtual void resetNcoBuffer(std::uint32_t instance, const std::uint32_t* words, std::uint32_t count) = 0;
    virtual void writeNcoBuffer(std::uint32_t instance, const std::uint32_t* words, std::uint32_t count) = 0;
    // A failed start undoes its preparation (0x33); every stop ends with 0x33.
    virtual void startWithMethod28(std::uint32_t instance) = 0;
    virtual void stopWithMethod29(std::uint32_t instance) = 0;
    virtual void startGenerationInstance(std::uint32_t instance) = 0;
    virtual void stopGenerationInstance(std::uint32_t instance) = 0;
    // gain in [-2, 2), offset in [-1, 1); else 0xBFFA0010. No driver call.
    virtual void computeDigitalCorrection(qxvelmarkbdtypes::DigitalCorrectionSettings& out, double gain,
                                          double offset) = 0;
    virtual ChannelEngineSettings& updateDriverMethod2B(
        std::uint32_t instance, const qxvelmarkbdtypes::DigitalCorrectionSettings& correction) = 0;
    virtual const HardwareSettings& getCurrentSettings() = 0;
    // Resets the store's constants to the defaults for the board's channels, in place.
    virtual void setDefaultCalibrationMap() = 0;
    virtual qxvelmarcaldata::VelmarCalData& getCalibrationStore() = 0;

    qxvelmarcaldata::VelmarCalData& getCalibrationData() { return getCalibrationStore(); }
};

}  // namespace qxVelmarQXFgenPlugin
