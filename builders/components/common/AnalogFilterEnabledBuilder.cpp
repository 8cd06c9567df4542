/*
 * Wires the builder's two accessors: the committed filter state is the input, and the attribute is
 * the output that the inline resolve() fills from it.
 */
#include "builders/components/common/AnalogFilterEnabledBuilder.h"

namespace qxVelmarQXFgenPlugin {

AnalogFilterEnabledBuilder::AnalogFilterEnabledBuilder(
    midt::Dependency& parent, midt::CoercedWriterAttributeRecruiterInterface<bool>& filterEnabled,
    midt::CoercedReaderRecruiterInterface<bool>& afeFilterEnable)
    : BuilderBase(parent, "Analog Filter Enabled Builder"),
      filterEnabled_(getDependencyEnabled(), filterEnabled),
      afeFilterEnable_(getDependencyEnabled(), afeFilterEnable) {}

}  // namespace qxVelmarQXFgenPlugin
