#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "config-plugin/qxjsonconfig_sae/propertyProvider/PropertyProviderInterface.h"

namespace qxjsonconfig_sae {

// An ordered list of child providers that answers as one. The list is filled by the one who builds the
// composite and never changed afterwards, so dispatch takes no lock. A child's exception ends an
// operation at once; the children after it are not called.
class CompositePropertyProvider : public PropertyProviderInterface {
public:
    CompositePropertyProvider() = default;
    CompositePropertyProvider(const CompositePropertyProvider&) = delete;
    CompositePropertyProvider& operator=(const CompositePropertyProvider&) = delete;

    void add(std::unique_ptr<PropertyProviderInterface> child);
    template <class Provider, class... Arguments>
    void emplace(Arguments&&... arguments) {
        add(std::make_unique<Provider>(std::forward<Arguments>(arguments)...));
    }

    // The first nonzero answer in insertion order.
    std::int32_t providesProperty(std::uint32_t tag) override;
    void invalidate() override;
    // A later child's write of a tag replaces an earlier one's.
    void getProperties(const sysapicpp::PropertyBagHandle& bag) override;
    void load() override;
    // Every child refreshes, also after one reported a change.
    bool requestUpdate(const PropertyTagList& tags) override;
    // Each child gets a report flag of its own, which is ORed into `report`; `report` is never cleared.
    void setProperties(const sysapicpp::PropertyBagHandle& bag, const PropertyTagList& tags, bool checkOnly,
                       PropertyTagSet& accepted, bool& report, std::string* text) override;

private:
    std::vector<std::shared_ptr<PropertyProviderInterface>> children_;
};

}  // namespace qxjsonconfig_sae
