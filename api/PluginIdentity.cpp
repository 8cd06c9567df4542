/*
 * Gives the constants of the shared identity header this plugin's own names.
 */
#include "foundation/identity/DeliverableIdentity.h"

namespace qx::identity {
const char kComponentName[] = "qx6634qxfgenplugin";
const char kTranslatorName[] = "zylator_qxFgen";
const char kThreadName[] = "qx6634qxfgenplugin";
}  // namespace qx::identity
