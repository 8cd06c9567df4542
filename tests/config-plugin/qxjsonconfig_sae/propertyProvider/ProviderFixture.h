#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "config-plugin/qxjsonconfig/DeviceEntry.h"
#include "config-plugin/qxjsonlh/Json.h"
#include "foundation/sysapicpp/CzyDynamicPropertyBag.h"
#include "foundation/sysapicpp/HResultException.h"
#include "foundation/sysapicpp/PropertyBagHandle.h"

namespace qxjsonconfig_sae::test {

// A new empty bag of our own, as the expert hands to getProperties.
inline sysapicpp::PropertyBagHandle newBag() {
    return sysapicpp::PropertyBagHandle(CzyDynamicPropertyBag::create().get());
}

// Every tag that holds a value.
inline std::set<std::uint32_t> tagsIn(const sysapicpp::PropertyBagHandle& bag) {
    IzySysEnumPropertyTag* tags = nullptr;
    EXPECT_EQ(bag.bag()->enumPropertyTags(&tags), S_OK);
    std::set<std::uint32_t> result;
    std::uint32_t tag = 0;
    std::uint32_t fetched = 0;
    while (tags->next(1, &tag, &fetched) == S_OK && fetched == 1)
        result.insert(tag);
    tags->Release();
    return result;
}

inline double doubleIn(const sysapicpp::PropertyBagHandle& bag, std::uint32_t tag) {
    double value = 0;
    EXPECT_EQ(bag.bag()->getDouble(tag, &value), S_OK);
    return value;
}

// The "line" of an exception's error detail.
inline std::string lineOf(const sysapicpp::HResultException& error) {
    const std::string detail = error.detail();
    const auto start = detail.find("\"line\":") + 7;
    return detail.substr(start, detail.find(',', start) - start);
}

// A device entry over two JSON texts that the fixture owns.
class EntryFixture {
public:
    EntryFixture(const std::string& token, const std::string& persisted, const std::string& runTime)
        : persisted_(qxjsonlh::parse(persisted)),
          runTime_(qxjsonlh::parse(runTime)),
          entry_(token, persisted_.get(), runTime_.get()) {}

    const qxjsonconfig::DeviceEntry& entry() const { return entry_; }

private:
    qxjsonlh::OwnedNode persisted_;
    qxjsonlh::OwnedNode runTime_;
    qxjsonconfig::DeviceEntry entry_;
};

}  // namespace qxjsonconfig_sae::test
