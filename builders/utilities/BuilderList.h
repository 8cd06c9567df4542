#pragma once

#include "builders/utilities/OwningList.h"
#include "frameworks/midt/builders/BuilderInterface.h"

namespace qxVelmarQXFgenPlugin {

// The owner of builders: deleting a builder removes its tree edges, first built first.
class BuilderList : public OwningList<midt::BuilderInterface> {};

}  // namespace qxVelmarQXFgenPlugin
