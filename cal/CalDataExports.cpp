// The exported calibration-store functions, generated from their table.
#include "cal/CalDataExportTable.h"
#include "foundation/identity/Export.h"

#define QX_CAL_DATA_EXPORT(name, parameters, arguments)                 \
    extern "C" QX_EXPORT int32_t qxVelmarCal_CalData##name parameters { \
        return qxVelmarQXFgenPlugin::calData::name arguments;           \
    }
QX_CAL_DATA_EXPORTS(QX_CAL_DATA_EXPORT)
#undef QX_CAL_DATA_EXPORT
