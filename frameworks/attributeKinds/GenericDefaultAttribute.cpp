/*
 * Keeps the marker's virtual destructor out of line, with one definition.
 */
#include "frameworks/attributeKinds/GenericDefaultAttribute.h"

namespace qxVelmarQXFgenPlugin {

GenericDefaultAttribute::~GenericDefaultAttribute() = default;

}  // namespace qxVelmarQXFgenPlugin
