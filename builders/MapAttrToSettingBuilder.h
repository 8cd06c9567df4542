#pragma once

#include <map>
#include <vector>

#include "builders/utilities/AttributeErrorInfo.h"
#include "builders/utilities/ChoiceEntries.h"
#include "frameworks/midt/accessors/AttributeDesiredReaderAccessor.h"
#include "frameworks/midt/accessors/CoercedReaderAccessor.h"
#include "frameworks/midt/accessors/CoercedWriterAccessor.h"
#include "frameworks/midt/builders/BuilderBase.h"

namespace qxVelmarQXFgenPlugin {

// Turns an enumerated attribute into a register value through a map constant. A value the map lacks is
// refused with 0xBFFA0010 and the map's keys in ascending order; the output then keeps its previous value.
//
// Thread: that of the tree.
template <typename Attribute, typename Setting, typename Map = std::map<Attribute, Setting>>
class MapAttrToSettingBuilder : public midt::BuilderBase {
public:
    MapAttrToSettingBuilder(midt::Dependency& parent,
                            midt::DesiredReaderAttributeRecruiterInterface<Attribute>& attribute,
                            midt::CoercedWriterRecruiterInterface<Setting>& output,
                            midt::CoercedReaderRecruiterInterface<Map>& map)
        : BuilderBase(parent, "MapAttrToSetting Builder"),
          attribute_(getDependencyEnabled(), attribute),
          output_(getDependencyEnabled(), output),
          map_(getDependencyEnabled(), map) {}

    void resolve() override {
        const Map map = map_.get();
        checkKey(map);
        output_.set(map.find(attribute_.getDesired())->second);
    }

    // Returns when the desired value is a key of `map`; refuses it otherwise.
    void checkKey(const Map& map) const { checkMapKey(map, attribute_.getDesired(), identityOf(attribute_)); }

private:
    midt::AttributeDesiredReaderAccessor<Attribute> attribute_;
    midt::CoercedWriterAccessor<Setting> output_;
    midt::CoercedReaderAccessor<Map> map_;
};

}  // namespace qxVelmarQXFgenPlugin
