/*
 * Defines the component, translator and thread names this library goes by.
 */
#include "foundation/identity/DeliverableIdentity.h"

namespace qx::identity {
const char kComponentName[] = "qx6634selfcal";
const char kTranslatorName[] = "zylator_qxFgen";
const char kThreadName[] = "qx6634selfcal";
}  // namespace qx::identity
