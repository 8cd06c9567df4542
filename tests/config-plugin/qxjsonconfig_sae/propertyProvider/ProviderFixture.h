#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "config-plugin/qxjsonconfig/DeviceEntry.h"
#include "config-plugin/qxjsonconfig/SynchronizedConfiguration.h"
#include "config-plugin/qxjsonlh/Json.h"
#include "foundation/qxerr/Exception.h"
#include "foundation/sysapicpp/CzyDynamicPropertyBag.h"
#include "foundation/sysapicpp/HResultException.h"
#include "foundation/sysapicpp/PropertyBagHandle.h"
#include "tests/support/RaisedException.h"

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

// A device entry over two JSON texts.
class EntryFixture {
public:
    EntryFixture(const std::string& token, const std::string& persisted, const std::string& runTime)
        : entry_(token, qxjsonlh::parse(persisted), qxjsonlh::parse(runTime), 0) {}

    const qxjsonconfig::DeviceEntry& entry() const { return entry_; }
    qxjsonconfig::DeviceEntry& entry() { return entry_; }

private:
    qxjsonconfig::DeviceEntry entry_;
};

// A configuration held in memory, whose snapshots the providers read; tests change its entries directly.
class MemoryConfiguration : public qxjsonconfig::SynchronizedConfigurationInterface {
public:
    void add(const std::string& token, const std::string& persisted, const std::string& runTime) {
        data_.addDeviceEntry(token, qxjsonlh::parse(persisted), qxjsonlh::parse(runTime));
    }
    void remove(const std::string& token) { data_.removeDeviceEntry(token); }
    // Replaces (or adds) one member of an entry's object with the JSON text.
    void set(const std::string& token, int location, const char* name, const std::string& json) {
        cJSON* object = data_.getMutableDeviceEntry(token).getJSON(location);
        qxjsonlh::setItemInObject(object, name, qxjsonlh::parse(json));
    }
    void unset(const std::string& token, int location, const char* name) {
        qxjsonlh::deleteItemFromObject(data_.getMutableDeviceEntry(token).getJSON(location), name);
    }
    const qxjsonconfig::DeviceEntry& entry(const std::string& token) const {
        return data_.getDeviceEntry(token);
    }

    void update(const qxjsonconfig::ConfigurationData&) override {}
    void update(std::shared_ptr<const qxjsonconfig::ConfigurationData>) override {}
    qxjsonconfig::StoreMemo& memo() override { return memo_; }
    bool waitForChanges(qxjsonconfig::ChangedTokens&) override { return false; }
    void signalChange() override {}
    void stop() override {}
    std::shared_ptr<const qxjsonconfig::ConfigurationData> snapshot() override {
        return std::make_shared<const qxjsonconfig::ConfigurationData>(data_);
    }

private:
    qxjsonconfig::ConfigurationData data_;
    qxjsonconfig::StoreMemo memo_;
};

// The code of the qxerr::Exception or HResultException that the action raises, 0 when it raises none.
template <class Action>
std::int64_t failureOf(Action&& action) {
    try {
        return qxtest::raisedCode(std::forward<Action>(action));
    } catch (const sysapicpp::HResultException& error) {
        return static_cast<std::uint32_t>(error.hresult());
    }
}

}  // namespace qxjsonconfig_sae::test
