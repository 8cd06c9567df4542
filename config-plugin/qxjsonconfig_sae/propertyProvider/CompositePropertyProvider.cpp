/*
 * Passes each property call on to the children in insertion order and merges what they answer.
 * Lookup stops at the first child that knows the tag, while the other operations visit the whole
 * list. An empty composite provides nothing and reports no change.
 */
#include "config-plugin/qxjsonconfig_sae/propertyProvider/CompositePropertyProvider.h"

namespace qxjsonconfig_sae {

// The composite takes over ownership of the child.
void CompositePropertyProvider::add(std::unique_ptr<PropertyProviderInterface> child) {
    children_.push_back(std::move(child));
}

std::int32_t CompositePropertyProvider::providesProperty(std::uint32_t tag) {
    for (const auto& child : children_) {
        // With answers 0, 2 and 1 the result is 2, and the third child is not asked.
        if (const std::int32_t answer = child->providesProperty(tag))
            return answer;
    }
    return kNotProvided;
}

void CompositePropertyProvider::invalidate() {
    for (const auto& child : children_)
        child->invalidate();
}

void CompositePropertyProvider::getProperties(const sysapicpp::PropertyBagHandle& bag) {
    for (const auto& child : children_)
        child->getProperties(bag);
}

void CompositePropertyProvider::load() {
    for (const auto& child : children_)
        child->load();
}

bool CompositePropertyProvider::requestUpdate(const PropertyTagList& tags) {
    bool changed = false;
    for (const auto& child : children_)
        changed = child->requestUpdate(tags) || changed;
    return changed;
}

void CompositePropertyProvider::setProperties(const sysapicpp::PropertyBagHandle& bag,
                                              const PropertyTagList& tags, bool checkOnly,
                                              PropertyTagSet& accepted, bool& report, std::string* text) {
    for (const auto& child : children_) {
        // A child may set its flag to false, as the debug-session provider does after a write; on
        // a shared flag that would wipe out an earlier child's true.
        bool childReport = false;
        child->setProperties(bag, tags, checkOnly, accepted, childReport, text);
        report = report || childReport;
    }
}

}  // namespace qxjsonconfig_sae
