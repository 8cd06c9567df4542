#pragma once

#include <cstdint>
#include <mutex>

#include "config-plugin/qxjsonconfig_sae/propertyProvider/CompositePropertyProvider.h"

namespace qxjsonconfig_sae {

// The shape of a provider with constant children and values of its own that load reads once per
// invalidate. invalidate only clears the loaded flag: the values of the last load are written until the
// next load replaces them. A failing load leaves the flag clear. Any thread; the mutex guards the loaded
// flag and the derived class's values, and is held around readValues and writeValues.
class LoadedPropertyProvider : public ReadOnlyPropertyProvider {
public:
    // An own tag, else the children's answer.
    std::int32_t providesProperty(std::uint32_t tag) final;
    void invalidate() final;
    // The children first, without the mutex; then the own values.
    void getProperties(const sysapicpp::PropertyBagHandle& bag) final;
    void load() final;

protected:
    LoadedPropertyProvider() = default;
    ~LoadedPropertyProvider() override = default;

    CompositePropertyProvider& children() { return children_; }

private:
    virtual bool isOwnTag(std::uint32_t tag) const = 0;
    virtual void readValues() = 0;
    virtual void writeValues(const sysapicpp::PropertyBagHandle& bag) const = 0;

    std::mutex mutex_;
    bool loaded_ = false;
    CompositePropertyProvider children_;
};

}  // namespace qxjsonconfig_sae
