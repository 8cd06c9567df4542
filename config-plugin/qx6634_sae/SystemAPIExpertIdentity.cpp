/*
 * Supplies the plug-in's component, translator and thread names as constant strings.
 */
#include "foundation/identity/DeliverableIdentity.h"

namespace qx::identity {
const char kComponentName[] = "qx6634_sae";
const char kTranslatorName[] = "zylator_qxFGEN";
const char kThreadName[] = "qx6634_sae";
}  // namespace qx::identity
