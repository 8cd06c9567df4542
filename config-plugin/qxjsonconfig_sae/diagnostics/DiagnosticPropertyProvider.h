#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "config-plugin/qxjsonconfig_sae/deviceInterface/DiagnosticDeviceInterface.h"
#include "config-plugin/qxjsonconfig_sae/propertyProvider/PropertyProviderInterface.h"

namespace qxjsonconfig_sae {

// The diagnostic and calibration properties of an item. What the device supports is asked once, at
// construction: those answers are fixed values; the calibration dates, temperatures and texts are cached
// values that requestUpdate refreshes from the device. Writes of the external-calibration date, due date
// and password each require the calibration password in the bag.
//
// Threads: any thread may call. One mutex guards the cached values; the device is called without it.
class DiagnosticPropertyProvider : public PropertyProviderInterface {
public:
    // The device is not owned and must outlive the provider.
    explicit DiagnosticPropertyProvider(DiagnosticDeviceInterface& device);
    DiagnosticPropertyProvider(const DiagnosticPropertyProvider&) = delete;
    DiagnosticPropertyProvider& operator=(const DiagnosticPropertyProvider&) = delete;

    // 1 for a fixed tag, 2 for a cached one (exact tags, not groups), else 0.
    std::int32_t providesProperty(std::uint32_t tag) override;
    void invalidate() override;
    void getProperties(const sysapicpp::PropertyBagHandle& bag) override;
    void load() override;
    bool requestUpdate(const PropertyTagList& tags) override;
    void setProperties(const sysapicpp::PropertyBagHandle& bag, const PropertyTagList& tags, bool checkOnly,
                       PropertyTagSet& accepted, bool& report, std::string* text) override;

private:
    template <class T>
    struct Cached {
        T value{};
        bool valid = false;
    };
    using Writer = std::function<void(const sysapicpp::PropertyBagHandle&)>;

    void offerFixed(std::uint32_t tag, Writer writer);
    template <class T>
    void offerCached(std::uint32_t tag, Cached<T>& cached, T (DiagnosticDeviceInterface::*read)(),
                     bool writeOnlyWhenValid);
    void offerLabel();
    template <class T>
    bool refresh(Cached<T>& cached, T (DiagnosticDeviceInterface::*read)());
    bool refreshText(Cached<std::string>& cached, std::string (DiagnosticDeviceInterface::*read)());
    // The checked password, or sysapicpp::InvCalCredentialsException.
    std::string requirePassword(const sysapicpp::PropertyBagHandle& bag);
    void setProperty(const sysapicpp::PropertyBagHandle& bag, std::uint32_t tag, bool checkOnly,
                     PropertyTagSet& accepted);

    DiagnosticDeviceInterface& device_;
    bool acceptsChanges_ = false;
    std::mutex mutex_;
    Cached<AbsoluteTime> lastSelfCalibrationTime_;
    Cached<double> selfCalibrationTemperature_;
    Cached<AbsoluteTime> lastExternalCalibrationTime_;
    Cached<AbsoluteTime> externalCalibrationDueDate_;
    Cached<double> externalCalibrationTemperature_;
    Cached<std::string> calibrationNote_;
    Cached<std::string> calibrationLabel_;
    PropertyTagSet fixedTags_;
    PropertyTagSet cachedTags_;
    // In the order they are written.
    std::vector<Writer> fixedWriters_;
    std::vector<Writer> cachedWriters_;
    // By tag group; each answers whether the value changed.
    std::map<std::uint32_t, std::function<bool()>> refreshers_;
};

}  // namespace qxjsonconfig_sae
