/*
 * Compiles each OwningList member for midt::BuilderInterface here, used or not.
 */
#include "builders/utilities/BuilderList.h"

namespace qxVelmarQXFgenPlugin {

template class OwningList<midt::BuilderInterface>;

}  // namespace qxVelmarQXFgenPlugin
