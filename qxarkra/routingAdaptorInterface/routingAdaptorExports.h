#pragma once

#include "qxarkra/routingAdaptorInterface/RoutingAdaptorExportTable.h"

// The routing-adaptor functions as the routing service calls them.
#define QXROCO_RA_DECLARE(frame, Result, name, parameters, ...) \
    Result qxroco_ra_qx6634qxfgenplugin_##name QXROCO_RA_PARAMETERS_##frame parameters;
extern "C" {
QXROCO_RA_EXPORTS(QXROCO_RA_DECLARE)
}
#undef QXROCO_RA_DECLARE
