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

    QX_VELMAR_KERNEL_METHODS(QX_KERNEL_OVERRIDE, QX_KERNEL_OVERRIDE, QX_KERNEL_NONE)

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
