/* ivi.h and IviTypes.h stay plain C: this unit only has to compile as C. */
#include "platform/ivi/ivi.h"

int ivitestCHeaderCheck(void);

int ivitestCHeaderCheck(void) {
    IviRangeTableEntry entries[] = {{0.0, 1.0, 0.0, VI_NULL, 0},
                                    {0.0, 0.0, 0.0, IVI_RANGE_TABLE_END_STRING, 0}};
    IviRangeTable table = {IVI_VAL_RANGED, VI_TRUE, VI_TRUE, VI_NULL, entries, VI_NULL};
    return Ivi_ValidateRangeTable(&table);
}
