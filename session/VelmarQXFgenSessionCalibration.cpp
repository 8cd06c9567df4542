// Self-calibration through the separate self-calibration library, and user standard waveforms.
#include <dlfcn.h>

#include <cstdint>

#include "foundation/qxdynlib/AutoLib.h"
#include "foundation/qxdynlib/DynamicLibrary.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"
#include "foundation/qxerr/ParameterValidation.h"
#include "session/VelmarQXFgenSession.h"

namespace qxVelmarQXFgenPlugin {
namespace sessionCalibration {

using SelfCalibrateWithDevicePath = std::int32_t (*)(const char* devicePath);

void throwIfFailed(qxerr::Status& status) {
    if (status.isError())
        qxerr::throwStatus(status);
}

}  // namespace sessionCalibration

// Each step gates the next: the load must succeed before the symbol lookup, and the lookup before
// the call.
void VelmarQXFgenSession::selfCalibrate() {
    refuseWhileGenerating();
    qxerr::Status status;
    // RTLD_NOW resolves the library's undefined functions here, so a missing one fails the load
    // rather than the calibration midway.
    const qxdynlib::AutoLib library(qxdynlib::load(kSelfCalibrationLibrary, RTLD_NOW | RTLD_GLOBAL, status));
    sessionCalibration::throwIfFailed(status);
    // The cast is unchecked: the alias must match the entry point's real signature, or the call is
    // undefined behaviour.
    const auto entryPoint = reinterpret_cast<sessionCalibration::SelfCalibrateWithDevicePath>(
        qxdynlib::getSymbol(library.handle(), kSelfCalibrationEntryPoint, status));
    sessionCalibration::throwIfFailed(status);
    const std::int32_t result = entryPoint(devicePath_.c_str());
    // Only negative results throw; 0 and positive ones, such as 1, continue to the invalidation
    // below.
    if (result < 0)
        QXERR_THROW_FORWARDED(result, qxerr::forwarded::statusGetCode);
    invalidateVerification();
}

// Applies the change first, so if it throws, nothing is committed or invalidated. A running
// generation gets the change committed at once; otherwise the session is marked unverified.
template <typename Change>
void VelmarQXFgenSession::changeUserStandardWaveform(const char* channels, Change change) {
    change();
    if (isGenerating())
        expert().commitChannelsWhileGenerating(channels);
    else
        invalidateVerification();
}

void VelmarQXFgenSession::defineUserStandardWaveform(const char* channels, std::uint32_t count,
                                                     const double* samples) {
    // A null pointer is accepted with a count of 0, as there are no samples to read.
    if (count != 0)
        hedera::parameterValidation::throwIfNull(samples, "samples");
    changeUserStandardWaveform(channels,
                               [&] { expert().defineUserStandardWaveform(channels, count, samples); });
}

void VelmarQXFgenSession::clearUserStandardWaveform(const char* channels) {
    changeUserStandardWaveform(channels, [&] { expert().clearUserStandardWaveform(channels); });
}

}  // namespace qxVelmarQXFgenPlugin
