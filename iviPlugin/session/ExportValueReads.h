#pragma once

#include <string>

#include "frameworks/atat/attributes/AttributeRegistry.h"
#include "impexp/importexport/GetAttributeHelperInterface.h"

namespace qxVelmarQXFgenPlugin {

// The reads of an export: each value as the session's own read gives it (`reads`), or, while the session's
// commit would refuse a tie among its pending values, the value the user set, which a read would refuse with
// that tie. An import of such a document holds those values as set, and its export writes them again. An
// attribute the driver does not keep (the engine's own) is read through `reads` either way. The registry and
// `reads` are not owned and must outlive it.
class ExportValueReads : public impexp::GetAttributeHelperInterface {
public:
    ExportValueReads(impexp::GetAttributeHelperInterface& reads, const atat::AttributeRegistry& registry)
        : reads_(&reads), registry_(&registry) {}

    // Whether the reads that follow give the values the user set.
    void readValuesAsSet(bool asSet) { asSet_ = asSet; }

#define IMPEXP_IVI_VALUE_TYPE(Type, Suffix, typeCode)                                         \
    void getAttribute##Suffix(miivi::IviWrapperInterface& wrapper, ViConstString channelName, \
                              ViAttr attributeId, Type& value) override;
#include "impexp/importexport/IviValueTypes.def"
#undef IMPEXP_IVI_VALUE_TYPE

private:
    bool readsAsSet(ViAttr id, ViConstString channelName) const;

    impexp::GetAttributeHelperInterface* reads_;
    const atat::AttributeRegistry* registry_;
    bool asSet_ = false;
};

}  // namespace qxVelmarQXFgenPlugin
