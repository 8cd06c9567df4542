/* The calibration interface's header compiles as C, and a C program that does what it says gets what it
 * says. */
#include <string.h>

#include "api/include/qxVelmarCal.h"

int32_t (*const calHeaderCheckOpen)(uint64_t*, qxVelmarCal_Status*) = qxVelmarCal_OpenSimulatedSession;

/* A record of {0} gets the code alone, one on a buffer of its own the detail's whole members that fit. */
int calHeaderCheckRecordsWithoutReallocation(uint64_t session) {
    qxVelmarCal_Status zeroed = {0};
    char buffer[16];
    qxVelmarCal_Status own = {0, sizeof buffer, NULL, buffer};
    const int32_t code = qxVelmarCal_WriteCalAdcPathSelect(session, 9, &zeroed);
    const int32_t again = qxVelmarCal_WriteCalAdcPathSelect(session, 9, &own);
    return code < 0 && again == code && zeroed.code == code && zeroed.detail == NULL && own.code == code &&
           own.detail == buffer && strcmp(buffer, "{}") == 0;
}

/* The limits the header gives: the last dates of the calendar (on a session whose password the board
 * takes) and the fine attenuation of the offset null code (on one with calibration data). */
int calHeaderCheckLimits(uint64_t datesSession, uint64_t storeSession) {
    uint32_t code = 0;
    return qxVelmarCal_WriteExternalCalDueDate(datesSession, 255485145599LL, NULL) == 0 &&
           qxVelmarCal_WriteExternalCalDueDate(datesSession, 255485145600LL, NULL) < 0 &&
           qxVelmarCal_WriteExternalCalDateTimes(datesSession, 255422073599LL, NULL) == 0 &&
           qxVelmarCal_WriteExternalCalDateTimes(datesSession, 255422073600LL, NULL) < 0 &&
           qxVelmarCal_GetConfigurationOffsetNullCode(storeSession, "0", 1, 1, 0, 3, 1, &code, NULL) == 0 &&
           qxVelmarCal_GetConfigurationOffsetNullCode(storeSession, "0", 1, 1, 0, 3, 2, &code, NULL) < 0 &&
           qxVelmarCal_GetConfigurationOffsetNullCode(storeSession, "0", 1, 1, 0, 15, 0, &code, NULL) < 0;
}
