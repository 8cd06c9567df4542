#pragma once

#include <cstdint>

#include "api/include/qxVelmarCal.h"

// The synchronisation-measurement calibration exports, written once: the part of the name after
// "qxVelmarCal_", the parameter list and the arguments it passes on. Each export runs the operation of the
// same name in namespace calSync, declared below and defined in CalSyncExports.cpp.
// clang-format off
#define QX_CAL_SYNC_EXPORTS(X)                                                                                 \
    X(ConfigureLockstep,                                                                                      \
      (uint64_t session, uint32_t firstDivisorPart, uint32_t secondDivisorPart, qxVelmarCal_Status* status),  \
      (session, firstDivisorPart, secondDivisorPart, status))                                                \
    X(EnableTdc, (uint64_t session, qxVelmarCal_Status* status), (session, status))                           \
    X(DisableTdc, (uint64_t session, qxVelmarCal_Status* status), (session, status))                          \
    X(SendSyncPulse, (uint64_t session, qxVelmarCal_Status* status), (session, status))                       \
    X(FetchSyncMeasurement,                                                                                   \
      (uint64_t session, uint32_t driverArgument, double* syncMeasurementInSeconds, qxVelmarCal_Status* status),\
      (session, driverArgument, syncMeasurementInSeconds, status))
// clang-format on

namespace qxVelmarQXFgenPlugin::calSync {

#define QX_CAL_SYNC_OPERATION(name, parameters, arguments) std::int32_t name parameters;
QX_CAL_SYNC_EXPORTS(QX_CAL_SYNC_OPERATION)
#undef QX_CAL_SYNC_OPERATION

}  // namespace qxVelmarQXFgenPlugin::calSync
