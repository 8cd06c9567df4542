#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/qxerr/SourceLocation.h"
#include "hardware/driverProxy/ProxyHelper.h"
#include "hardware/driverProxy/VelmarDriverProxyInterface.h"
#include "hardware/driverProxy/tInterfaceProxy_velmar.h"

namespace qxVelmarQXFgenPlugin {

// The kernel-driver proxy of a real board: the board's device file, opened read-write with close-on-exec
// for the object's life, and one ioctl per operation through the generated method of the same number.
// On the way it converts the driver's values into the kernel's: ratios, whole seconds, tenths of a
// degree and password hashes. A password's text never leaves the operation: only its CityHash32 is sent,
// and no status, trace or exception ever carries it.
//
// A status that already holds an error sends nothing: results are 0, false or NaN (the ratios 0x01 and
// 0x02), method 0x05 answers zero times and temperature, other out-parameters keep their values; so
// after a failed ioctl. A kernel-reported error still delivers the outputs. A time or temperature that
// the kernel's fields cannot hold, and a null password, are -52005 without a request.
//
// Threads: operations may run from several threads at once (independent ioctls on one descriptor, no
// lock, no other state); the callers order them. Construction and destruction must not overlap a call.
class VelmarDriverProxy final : public VelmarDriverProxyInterface {
public:
    // Throws qxerr::Exception with the platform code of the failed open (errno mapped), the component
    // and the location of the open.
    explicit VelmarDriverProxy(const std::string& devicePath);

    static std::shared_ptr<VelmarDriverProxyInterface> create(const std::string& devicePath);

    double readTemperature(std::uint32_t value, tStatus& status) override;
    double driverMethod02(std::uint32_t value, tStatus& status) override;
    void driverMethod03(tStatus& status) override;
    void driverMethod04(tStatus& status) override;
    void driverMethod05(CalibrationInfo& info, tStatus& status) override;
    void driverMethod06(const AbsoluteTime& time, const char* password, tStatus& status) override;
    void driverMethod07(const AbsoluteTime& time, const char* password, tStatus& status) override;
    void changeCalibrationPassword(const char* currentPassword, const char* newPassword,
                                   tStatus& status) override;
    bool driverMethod09(tStatus& status) override;
    std::uint32_t getSelfCalibrationDataSize(tStatus& status) override;
    std::uint32_t readSelfCalibrationData(void* buffer, std::uint32_t size, tStatus& status) override;
    void writeSelfCalibrationData(const void* data, std::uint32_t size, const AbsoluteTime& time,
                                  double temperature, tStatus& status) override;
    bool driverMethod0D(tStatus& status) override;
    std::uint32_t getExternalCalibrationDataSize(tStatus& status) override;
    std::uint32_t readExternalCalibrationData(void* buffer, std::uint32_t size, tStatus& status) override;
    void writeExternalCalibrationData(const void* data, std::uint32_t size, const char* password,
                                      tStatus& status) override;
    bool driverMethod11(tStatus& status) override;
    std::uint32_t getUserDataSize(tStatus& status) override;
    std::uint32_t readUserData(void* buffer, std::uint32_t size, tStatus& status) override;
    void writeUserData(const void* data, std::uint32_t size, tStatus& status) override;
    void driverMethod15(const Method15Settings& settings, tStatus& status) override;
    void driverMethod16(tStatus& status) override;
    std::uint32_t driverMethod17(std::uint32_t value, tStatus& status) override;
    void driverMethod18(std::uint32_t value, std::uint32_t value2, tStatus& status) override;
    void driverMethod19(std::uint32_t value, void* buffer, std::uint32_t size, tStatus& status) override;
    void driverMethod1A(std::uint32_t value, const void* data, std::uint32_t size, tStatus& status) override;
    void driverMethod1B(std::uint32_t channel, const AnalogFrontEndRecord& settings,
                        tStatus& status) override;
    void driverMethod1C(std::uint32_t channel, AnalogFrontEndRecord& settings, tStatus& status) override;
    void driverMethod1D(std::uint32_t value, tStatus& status) override;
    void driverMethod1E(tStatus& status) override;
    void driverMethod1F(std::uint16_t value, tStatus& status) override;
    void driverMethod20(std::uint16_t& value, tStatus& status) override;
    void driverMethod21(const Method21Settings& settings, tStatus& status) override;
    void driverMethod22(Method21Settings& settings, tStatus& status) override;
    std::uint32_t driverMethod23(tStatus& status) override;
    void driverMethod24(std::uint32_t instance, std::uint16_t value, tStatus& status) override;
    void driverMethod25(std::uint32_t instance, const qxvelmarkbdtypes::FpgaPathSelectSettings& settings,
                        tStatus& status) override;
    void driverMethod26(std::uint32_t value, const Method26Settings& settings, tStatus& status) override;
    void writeNcoBuffer(std::uint32_t instance, const std::uint32_t* words, std::uint32_t count,
                        tStatus& status) override;
    void driverMethod28(std::uint32_t value, tStatus& status) override;
    void driverMethod29(std::uint32_t value, tStatus& status) override;
    void sendSoftwareTrigger(std::uint32_t value, std::uint32_t value2, tStatus& status) override;
    std::uint32_t driverMethod5E(std::uint32_t value, tStatus& status) override;
    void driverMethod2B(std::uint32_t instance, const qxvelmarkbdtypes::DigitalCorrectionSettings& settings,
                        tStatus& status) override;
    void driverMethod2C(std::uint32_t value, std::uint8_t flag, tStatus& status) override;
    void driverMethod2D(BoardCapabilities& capabilities, tStatus& status) override;
    void driverMethod2E(tStatus& status) override;
    void driverMethod4C(tStatus& status) override;
    std::uint32_t driverMethod2F(tStatus& status) override;
    void driverMethod30(tStatus& status) override;
    void driverMethod31(tStatus& status) override;
    void prepareGenerationInstance(std::uint32_t instance, tStatus& status) override;
    void driverMethod33(std::uint32_t instance, tStatus& status) override;
    void driverMethod48(std::uint32_t instance, tStatus& status) override;
    void startGenerationInstance(std::uint32_t instance, tStatus& status) override;
    void stopGenerationInstance(std::uint32_t instance, tStatus& status) override;
    bool driverMethod4B(std::uint32_t value, tStatus& status) override;
    void driverMethod5B(std::uint32_t index, const qxvelmarkbdtypes::TriggerSyncSettings& settings,
                        tStatus& status) override;
    void driverMethod4D(std::uint32_t value, std::uint32_t value2, std::uint32_t value3,
                        tStatus& status) override;
    void driverMethod4E(std::uint32_t value, tStatus& status) override;
    void driverMethod4F(std::uint32_t value, tStatus& status) override;
    void driverMethod50(std::uint32_t value, tStatus& status) override;
    void driverMethod51(std::uint32_t value, std::uint32_t value2, Method51Words& first,
                        Method51Words& second, std::uint64_t& third, tStatus& status) override;
    void driverMethod5C(std::uint32_t value, std::uint32_t value2, std::uint32_t value3,
                        tStatus& status) override;
    void driverMethod36(std::uint32_t instance, HWTraitsRecord& traits, tStatus& status,
                        std::uint8_t refresh) override;
    void driverMethod37(std::uint32_t instance, const GenerationSettingsBlock& settings,
                        tStatus& status) override;
    void driverMethod38(std::uint32_t value, tStatus& status, std::uint8_t flag) override;
    void driverMethod39(std::uint32_t value, tStatus& status) override;
    void driverMethod3A(std::uint32_t value, tStatus& status) override;
    void driverMethod3B(std::uint32_t value, tStatus& status) override;
    void driverMethod3C(std::uint32_t value, bool& flag, tStatus& status) override;
    void driverMethod3D(std::uint32_t value, bool& flag, tStatus& status) override;
    void driverMethod3E(std::uint32_t instance, const TransferRequestBlock& request,
                        tStatus& status) override;
    void driverMethod3F(std::uint32_t value, bool& flag, tStatus& status) override;
    void driverMethod60(std::uint32_t value, tStatus& status) override;
    void driverMethod40(std::uint32_t value, tStatus& status) override;
    std::uint64_t driverMethod41(std::uint32_t value, tStatus& status) override;
    void driverMethod42(std::uint32_t value, const Method42Settings& settings, tStatus& status) override;
    void driverMethod43(std::uint32_t value, std::uint32_t value2, tStatus& status) override;
    void driverMethod44(std::uint32_t value, std::uint64_t value2, std::uint32_t value3, std::uint32_t value4,
                        tStatus& status) override;
    void driverMethod45(std::uint32_t value, tStatus& status) override;
    void driverMethod46(std::uint32_t value, tStatus& status) override;
    void driverMethod47(std::uint32_t value, const Method47Settings& settings, tStatus& status) override;
    std::uint32_t driverMethod52(std::uint32_t value, tStatus& status) override;
    void driverMethod53(std::uint32_t value, Method53Settings& settings, tStatus& status) override;
    void driverMethod54(std::uint32_t value, const Method53Settings& settings, tStatus& status) override;
    bool tryReserveFpgaDownload(tStatus& status) override;
    void driverMethod56(tStatus& status) override;
    bool tryReserveWaveformWrite(tStatus& status) override;
    void driverMethod58(tStatus& status) override;
    void driverMethod59(std::uint32_t value, tStatus& status) override;
    void readFirmwareInfo(FirmwareInfo& info, tStatus& status) override;
    void driverMethod5D(std::uint32_t value, Method5DRecord& record, tStatus& status) override;
    void driverMethod5F(tStatus& status) override;

private:
    using TimeAndPasswordMethod = void (tInterfaceProxy_velmar::*)(std::int64_t, std::uint32_t, tStatus&);
    using RatioMethod = void (tInterfaceProxy_velmar::*)(std::uint32_t, std::int32_t&, std::int32_t&,
                                                         tStatus&);

    double readRatio(RatioMethod method, std::uint32_t value, tStatus& status);
    void sendTimeAndPassword(TimeAndPasswordMethod method, const AbsoluteTime& time, const char* password,
                             tStatus& status,
                             const qxerr::SourceLocation& where = qxerr::SourceLocation::current());
    // Sets -52005 with `where` as location.
    static void rejectArgument(tStatus& status, const qxerr::SourceLocation& where);

    atut::ProxyHelper<tInterfaceProxy_velmar> proxy_;
};

}  // namespace qxVelmarQXFgenPlugin
