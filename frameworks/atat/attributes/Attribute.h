// The driver's session attribute (atat::Attribute); the IVI engine stand-in's attribute record is
// platform/ivi/detail/Attribute.h.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/qxerr/Exception.h"
#include "frameworks/atat/attributes/AttributeElaboration.h"
#include "frameworks/atat/attributes/Authorship.h"
#include "frameworks/atat/attributes/Getter.h"
#include "frameworks/atat/attributes/Setter.h"
#include "frameworks/atat/attributes/SharedNullPolicies.h"
#include "frameworks/atat/ranges/Range.h"
#include "frameworks/iattr/AttributeInterface.h"

namespace atat {

// One configurable quantity of a session: default, desired and coerced values, authorship and a dirty flag,
// under a getter, a setter and a range that are shared or owned elsewhere (never by the attribute).
//
// A change (a value that differs from the desired value, or a new authorship) coerces the value through the
// range and marks the attribute dirty; a change that fails after the setter's before-hook is undone and
// leaves the attribute dirty. Only the dependency tree clears the dirty flag.
//
// No lock: used only in the thread of the driver call that holds the session lock.
template <typename T>
class Attribute : public virtual iattr::AttributeInterface<T> {
public:
    // Null policies are replaced by the shared null policies of T; a null name gives "".
    Attribute(std::uint32_t id, const char* name, bool dirty, const T& defaultValue,
              Range<T>* range = nullptr, Getter<T>* getter = nullptr, Setter<T>* setter = nullptr)
        : id_(id),
          name_(name ? name : ""),
          dirty_(dirty),
          default_(defaultValue),
          desired_(defaultValue),
          coerced_(defaultValue),
          range_(range ? range : &sharedNullRange<T>()),
          getter_(getter ? getter : &sharedNullGetter<T>()),
          setter_(setter ? setter : &sharedNullSetter<T>()) {}

    Attribute(const Attribute&) = delete;
    Attribute& operator=(const Attribute&) = delete;

    iattr::AttributeInterface<T>& getAttributeInterface() override { return *this; }
    ~Attribute() override = default;

    std::uint32_t getId() const override { return id_; }
    const char* getName() const override { return name_.c_str(); }
    virtual Authorship getAuthorship() const { return authorship_; }
    bool isSetByUser() const override { return authorship_ == Authorship::kSetByUser; }
    bool isSetInternally() const override { return authorship_ == Authorship::kSetInternally; }
    bool isDirty() const override { return dirty_; }
    void checkUserChange(bool changesTheAttribute) override {
        setter_->checkUserChange(*this, changesTheAttribute);
    }
    void setDirty(bool dirty) override { dirty_ = dirty; }

    void reset() override {
        assignDesired(default_, Authorship::kDefault, true, &Setter<T>::beforeReset, &Setter<T>::afterReset);
    }
    void setDesired(const T& value) override {
        assignDesired(value, Authorship::kSetInternally, false, &Setter<T>::beforeUserSet,
                      &Setter<T>::afterUserSet);
    }
    // Stores the value in force only: no hooks, no range; authorship and dirty flag stay.
    void setCoerced(const T& value) override { coerced_ = value; }
    T getDesired() override { return desired_; }
    T getCoerced() const override { return coerced_; }
    T getDefault() const override { return default_; }

    void apiSet(const T& value) override {
        assignDesired(value, Authorship::kSetByUser, true, &Setter<T>::beforeUserSet,
                      &Setter<T>::afterUserSet);
    }
    T apiGet() override {
        getter_->beforeGet(*this);
        getter_->beforeReadCoerced(*this);
        return coerced_;
    }
    T apiGetDesired() override { return getDesired(); }

    // For the driver's writes that must run the setter's user-set hooks.
    void setWithSetterHooks(const T& value, Authorship authorship) {
        assignDesired(value, authorship, true, &Setter<T>::beforeUserSet, &Setter<T>::afterUserSet);
    }
    // Puts back a desired value and its authorship as they were, coerced again, without the setter's hooks.
    void restoreDesired(const T& value, Authorship authorship) {
        assignDesired(value, authorship, false, &Setter<T>::beforeUserSet, &Setter<T>::afterUserSet);
    }

private:
    using Hook = void (Setter<T>::*)(iattr::AttributeInterface<T>&);

    void assignDesired(const T& value, Authorship authorship, bool runHooks, Hook before, Hook after) {
        const Authorship oldAuthorship = authorship_;
        const T oldDesired = desired_;
        const T oldCoerced = coerced_;
        // A refusing before-hook leaves the attribute untouched, dirty flag included.
        if (runHooks)
            (setter_->*before)(*this);
        bool afterHookRan = false;
        try {
            if (value != desired_ || authorship != authorship_) {
                desired_ = value;
                coerced_ = coerceWithElaboration(value);
                authorship_ = authorship;
                setDirty(true);
            }
            afterHookRan = runHooks;
            if (runHooks)
                (setter_->*after)(*this);
        } catch (...) {
            coerced_ = oldCoerced;
            authorship_ = oldAuthorship;
            desired_ = oldDesired;
            setDirty(true);
            if (afterHookRan)
                tellSetterOfUndo();
            throw;
        }
    }

    void tellSetterOfUndo() noexcept {
        try {
            setter_->afterUndo(*this);
        } catch (...) {
        }
    }

    // The range's own entries come first, the attribute's identity after them.
    T coerceWithElaboration(const T& value) {
        try {
            return range_->coerce(value);
        } catch (qxerr::ExceptionBase& error) {
            qxVelmarQXFgenPlugin::appendAttributeIdentity(error.status(),
                                                          qxVelmarQXFgenPlugin::identityOf(*this));
            throw;
        }
    }

    Authorship authorship_ = Authorship::kDefault;
    const std::uint32_t id_;
    const std::string name_;
    bool dirty_;
    const T default_;
    T desired_;
    T coerced_;
    Range<T>* range_;
    Getter<T>* getter_;
    Setter<T>* setter_;
};

}  // namespace atat
