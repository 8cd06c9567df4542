/* The calibration interface's header compiles as C. */
#include "api/include/qxVelmarCal.h"

int32_t (*const calHeaderCheckOpen)(uint64_t*, qxVelmarCal_Status*) = qxVelmarCal_OpenSimulatedSession;
