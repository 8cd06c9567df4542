/*
 * Offers an item's diagnostic and calibration values through small closures built once from the
 * device's answers. The constructor decides which tags exist and fills the writer lists and the
 * refresher map; these containers stay unchanged afterwards. From then on getProperties runs the
 * writers, requestUpdate runs the refreshers that renew the cached values, and setProperties hands
 * checked changes straight to the device. A change made that way does not touch the cache, so a
 * bag shows it only after a later requestUpdate of the same tag.
 */
#include "config-plugin/qxjsonconfig_sae/diagnostics/DiagnosticPropertyProvider.h"

#include <exception>
#include <type_traits>

#include "foundation/qxerr/Exception.h"
#include "foundation/sysapicpp/HResultException.h"
#include "foundation/sysapicpp/ValueProperty.h"

namespace qxjsonconfig_sae {
namespace {

using Device = DiagnosticDeviceInterface;

// Each cached tag has to equal its own tagGroup: requestUpdate reduces a requested tag to its
// group before looking for a refresher, while the refreshers are stored under these constants. A
// tag that is not its group's base would never be refreshed.
enum Tag : std::uint32_t {
    kSupportedResetModes = 0x1085000,
    kSupportedSelfTestModes = 0x1086000,
    kSelfCalibrationSupported = 0x1010000,
    kExternalCalibrationSupported = 0x1014000,
    kCalibrationSupported = 0x1020000,
    kLastSelfCalibrationTime = 0x1011000,
    kSelfCalibrationTemperature = 0x1012000,
    kExternalCalibrationChangeable = 0x106B000,
    kRecommendedCalibrationInterval = 0x1069000,
    kLastExternalCalibrationTime = 0x1015000,
    kExternalCalibrationDueDate = 0x1017000,
    kExternalCalibrationTemperature = 0x1016000,
    kCalibrationNote = 0x102D000,
    kCalibrationLabel = 0x10A0000,
    kCalibrationPassword = 0x106D000,
    kNewCalibrationPassword = 0x106E000,
};

constexpr char kSiteFile[] = "qxjsonconfig_sae/propertyProvider/DiagnosticPropertyProvider";
// Timestamps go through the bag itself, with the bag handle's read and write sites.
constexpr qxerr::ErrorSite kBagWriteSite{"PropertyBagHandle.h", 296, qx::identity::kComponentName, nullptr};
constexpr qxerr::ErrorSite kBagReadSite{"PropertyBagHandle.h", 309, qx::identity::kComponentName, nullptr};

constexpr qxerr::ErrorSite site(std::int32_t line) {
    return {kSiteFile, line, qx::identity::kComponentName, nullptr};
}

// Being no template, this overload wins over the generic one below for times, which setValue is
// not used for. A failing status from the bag becomes an exception.
void writeValue(const sysapicpp::PropertyBagHandle& bag, std::uint32_t tag, const AbsoluteTime& time) {
    const zySysAttrTimestampUTC timestamp{time.low, time.high};
    sysapicpp::throwHResultException(bag.bag()->setTimestamp(tag, &timestamp), kBagWriteSite);
}

template <class T>
void writeValue(const sysapicpp::PropertyBagHandle& bag, std::uint32_t tag, const T& value) {
    sysapicpp::setValue(bag, tag, value);
}

AbsoluteTime readTime(const sysapicpp::PropertyBagHandle& bag, std::uint32_t tag) {
    zySysAttrTimestampUTC timestamp{};
    // The status is checked before the struct is used, so a failed read throws instead of passing
    // on the zeroed time.
    sysapicpp::throwHResultException(bag.bag()->getTimestamp(tag, &timestamp), kBagReadSite);
    return {timestamp.fraction, timestamp.seconds};
}

// A not-a-number on either side differs.
bool differs(double a, double b) {
    // Two not-a-number readings in a row therefore count as a change each time.
    return !(a == b);
}

bool differs(const AbsoluteTime& a, const AbsoluteTime& b) {
    return !(a == b);
}

// Packs the flags into a mask, the first flag in the lowest bit. For {true, false, true} the bit
// runs 1, 2, 4 and the result is 1 + 4 = 5; an empty list gives 0.
std::uint32_t bits(std::initializer_list<bool> flags) {
    std::uint32_t result = 0;
    std::uint32_t bit = 1;
    for (const bool flag : flags) {
        if (flag)
            result |= bit;
        bit <<= 1;
    }
    return result;
}

}  // namespace

DiagnosticPropertyProvider::DiagnosticPropertyProvider(DiagnosticDeviceInterface& device) : device_(device) {
    const bool resetMode0 = device.supportsResetMode0();
    const bool resetMode1 = device.supportsResetMode1();
    const bool selfTestMode0 = device.supportsSelfTestMode0();
    const bool selfTestMode1 = device.supportsSelfTestMode1();
    const bool selfTestMode2 = device.supportsSelfTestMode2();
    const bool selfCalibration = device.supportsSelfCalibration();
    const bool external = device.supportsExternalCalibration();
    // Questions that build on a kind of calibration are put to the device only if it supports that
    // kind. Otherwise they count as false, and the interval as 0, without a call.
    const bool selfCalibrationTemperature = selfCalibration && device.supportsSelfCalibrationTemperature();
    const bool changes = external && device.supportsExternalCalibrationChanges();
    const std::int32_t interval = external ? device.getRecommendedCalibrationInterval() : 0;
    const bool externalTemperature = external && device.supportsExternalCalibrationTemperature();
    const bool note = external && device.supportsCalibrationNote();
    acceptsChanges_ = changes;

    // The value is copied into the writer with its own type, so the masks reach setValue as
    // unsigned 32-bit numbers, the flags as bool and the interval as a signed 32-bit number.
    const auto fixed = [this](std::uint32_t tag, auto value) {
        offerFixed(tag,
                   [tag, value](const sysapicpp::PropertyBagHandle& bag) { writeValue(bag, tag, value); });
    };
    fixed(kSupportedResetModes, bits({resetMode0, resetMode1}));
    fixed(kSupportedSelfTestModes, bits({selfTestMode0, selfTestMode1, selfTestMode2}));
    fixed(kSelfCalibrationSupported, selfCalibration);
    fixed(kExternalCalibrationSupported, external);
    fixed(kCalibrationSupported, external || selfCalibration);
    if (external) {
        fixed(kExternalCalibrationChangeable, changes);
        fixed(kRecommendedCalibrationInterval, interval);
    }

    // Times pass false and are written even before the first refresh, as a zero time. Temperatures
    // and the note pass true and stay out of the bag until a read has succeeded.
    if (selfCalibration)
        offerCached(kLastSelfCalibrationTime, lastSelfCalibrationTime_, &Device::getLastSelfCalibrationTime,
                    false);
    if (selfCalibrationTemperature)
        offerCached(kSelfCalibrationTemperature, selfCalibrationTemperature_,
                    &Device::getSelfCalibrationTemperature, true);
    if (external) {
        offerCached(kLastExternalCalibrationTime, lastExternalCalibrationTime_,
                    &Device::getLastExternalCalibrationTime, false);
        offerCached(kExternalCalibrationDueDate, externalCalibrationDueDate_,
                    &Device::getExternalCalibrationDueDate, false);
    }
    if (externalTemperature)
        offerCached(kExternalCalibrationTemperature, externalCalibrationTemperature_,
                    &Device::getExternalCalibrationTemperature, true);
    if (note)
        offerCached(kCalibrationNote, calibrationNote_, &Device::getCalibrationNote, true);
    if (external)
        offerLabel();
}

void DiagnosticPropertyProvider::offerFixed(std::uint32_t tag, Writer writer) {
    fixedTags_.insert(tag);
    fixedWriters_.push_back(std::move(writer));
}

template <class T>
void DiagnosticPropertyProvider::offerCached(std::uint32_t tag, Cached<T>& cached,
                                             T (DiagnosticDeviceInterface::*read)(),
                                             bool writeOnlyWhenValid) {
    cachedTags_.insert(tag);
    // The closures refer to members of this object, which is why the provider must not be copied:
    // a copy's closures would still work on the original's cache.
    cachedWriters_.push_back([tag, &cached, writeOnlyWhenValid](const sysapicpp::PropertyBagHandle& bag) {
        if (cached.valid || !writeOnlyWhenValid)
            writeValue(bag, tag, cached.value);
    });
    // Texts get a refresher that lets a device error through to the caller of requestUpdate;
    // numbers and times get one that turns the error into an invalid zero value. The choice is
    // made at compile time because refreshText accepts only strings.
    if constexpr (std::is_same_v<T, std::string>)
        refreshers_[tag] = [this, &cached, read] { return refreshText(cached, read); };
    else
        refreshers_[tag] = [this, &cached, read] { return refresh(cached, read); };
}

void DiagnosticPropertyProvider::offerLabel() {
    // Written whenever offered, and read only while the device says it has one.
    calibrationLabel_.valid = true;
    cachedTags_.insert(kCalibrationLabel);
    cachedWriters_.push_back([this](const sysapicpp::PropertyBagHandle& bag) {
        writeValue(bag, kCalibrationLabel, calibrationLabel_.value);
    });
    // Support for the label is asked on each refresh, not once at construction. While the device
    // denies it, the refresher reports no change and the last label stays in the cache.
    refreshers_[kCalibrationLabel] = [this] {
        return device_.supportsCalibrationLabel() &&
               refreshText(calibrationLabel_, &Device::getCalibrationLabel);
    };
}

// A failed read gives the zero value: a zero time, or a double that is not valid.
template <class T>
bool DiagnosticPropertyProvider::refresh(Cached<T>& cached, T (DiagnosticDeviceInterface::*read)()) {
    T value{};
    bool valid = true;
    // The device is read before the mutex is taken, so a slow device does not hold up
    // getProperties.
    try {
        value = (device_.*read)();
    } catch (const qxerr::Exception&) {
        valid = false;
    } catch (const std::exception&) {
        valid = false;
    }
    if (!valid)
        value = T{};
    // Comparing and storing under one lock keeps value and validity together. If a temperature of
    // 25.0 is cached and the read fails, 0.0 and invalid are stored and a change is reported; a
    // second failure finds the same pair and reports none.
    const std::lock_guard guard(mutex_);
    // A time is always written, so only its bytes count.
    const bool changed =
        differs(cached.value, value) || (!std::is_same_v<T, AbsoluteTime> && cached.valid != valid);
    cached.value = value;
    cached.valid = valid;
    return changed;
}

bool DiagnosticPropertyProvider::refreshText(Cached<std::string>& cached,
                                             std::string (DiagnosticDeviceInterface::*read)()) {
    // If this read throws, the cached text and its validity stay as they were.
    std::string text = (device_.*read)();
    const std::lock_guard guard(mutex_);
    // The first successful read of the note is a change whatever it says, since the note starts
    // invalid. The label starts valid, so only a different text counts.
    const bool changed = !cached.valid || cached.value != text;
    cached.value = std::move(text);
    cached.valid = true;
    return changed;
}

std::int32_t DiagnosticPropertyProvider::providesProperty(std::uint32_t tag) {
    if (fixedTags_.contains(tag))
        return kProvided;
    return cachedTags_.contains(tag) ? kProvidedAfterUpdate : kNotProvided;
}

// Dropping and loading do nothing here: cached values are replaced only by the refreshers.
void DiagnosticPropertyProvider::invalidate() {}

void DiagnosticPropertyProvider::load() {}

void DiagnosticPropertyProvider::getProperties(const sysapicpp::PropertyBagHandle& bag) {
    for (const Writer& write : fixedWriters_)
        write(bag);
    // One lock spans all cached writers, so the bag gets a single state of the cache even while
    // another thread refreshes. The fixed writers need none.
    const std::lock_guard guard(mutex_);
    for (const Writer& write : cachedWriters_)
        write(bag);
}

bool DiagnosticPropertyProvider::requestUpdate(const PropertyTagList& tags) {
    bool changed = false;
    for (const std::uint32_t tag : tags) {
        // Tags without a refresher, fixed ones included, are passed over. The refresher stands
        // left of the || so that it runs even when a change was already found. An error from a
        // text read ends the loop, leaving later tags unrefreshed.
        if (const auto found = refreshers_.find(tagGroup(tag)); found != refreshers_.end())
            changed = found->second() || changed;
    }
    return changed;
}

void DiagnosticPropertyProvider::setProperties(const sysapicpp::PropertyBagHandle& bag,
                                               const PropertyTagList& tags, bool checkOnly,
                                               PropertyTagSet& accepted, bool& report, std::string*) {
    // Without support for changes, nothing is accepted, no password is asked for and the report
    // flag stays as the caller set it.
    if (!acceptsChanges_)
        return;
    // Tags are handled one at a time in list order, so when one throws, the writes of the tags
    // before it have already reached the device.
    for (const std::uint32_t tag : tags)
        setProperty(bag, tag, checkOnly, accepted);
    report = false;
}

std::string DiagnosticPropertyProvider::requirePassword(const sysapicpp::PropertyBagHandle& bag) {
    // A missing password and a refused one raise the same exception type; only the error site
    // tells them apart.
    if (!bag.hasProperty(kCalibrationPassword))
        throw sysapicpp::InvCalCredentialsException(site(__LINE__));
    std::string password = bag.getString(kCalibrationPassword);
    if (!device_.checkCalibrationPassword(password))
        throw sysapicpp::InvCalCredentialsException(site(__LINE__));
    return password;
}

void DiagnosticPropertyProvider::setProperty(const sysapicpp::PropertyBagHandle& bag, std::uint32_t tag,
                                             bool checkOnly, PropertyTagSet& accepted) {
    // The caller passes its own position, so the error site names the check that failed and not
    // this lambda.
    const auto require = [](bool valid, std::int32_t line) {
        if (!valid)
            throw sysapicpp::ValidationValueException(site(line));
    };
    switch (tag) {
        case kLastExternalCalibrationTime: {
            // The password comes first: with a wrong one the caller gets the credentials error,
            // whatever the time in the bag.
            requirePassword(bag);
            const AbsoluteTime time = readTime(bag, tag);
            require(device_.isExternalCalibrationTimeValid(time), __LINE__);
            if (!checkOnly)
                device_.setLastExternalCalibrationTime(time);
            break;
        }
        case kExternalCalibrationDueDate: {
            requirePassword(bag);
            const AbsoluteTime time = readTime(bag, tag);
            require(device_.isExternalCalibrationDueDateValid(time), __LINE__);
            if (!checkOnly)
                device_.setExternalCalibrationDueDate(time);
            break;
        }
        // On its own the password is only verified; nothing is written, also when checkOnly is
        // false.
        case kCalibrationPassword:
            requirePassword(bag);
            break;
        case kNewCalibrationPassword: {
            // The current password is kept because the device needs it together with the new one
            // to make the change.
            const std::string password = requirePassword(bag);
            const std::string newPassword = bag.getString(tag);
            require(device_.isNewCalibrationPasswordValid(newPassword), __LINE__);
            if (!checkOnly)
                device_.changeCalibrationPassword(password, newPassword);
            break;
        }
        // Returning here, instead of breaking, keeps tags this provider cannot write out of the
        // accepted set.
        default:
            return;
    }
    // Reached only by tags whose checks all passed. A real write leaves the set untouched.
    if (checkOnly)
        accepted.insert(tag);
}

}  // namespace qxjsonconfig_sae
