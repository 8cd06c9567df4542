#pragma once

#include <memory>
#include <utility>

#include "foundation/sysapicpp/RefCounted.h"
#include "foundation/sysapicpp/RefPtr.h"

namespace sysapicpp {

class SharedPtrHelperBase {
public:
    virtual void addReference() = 0;
    virtual void releaseReference() = 0;
    virtual ~SharedPtrHelperBase() = default;
};

// A holder with a thread-safe reference count and one shared owner of an object; the object lives at
// least as long as any holder reference.
template <class T>
class SharedPtrHelper final
    : public qx::dsc::RefCountedImplementation<SharedPtrHelperBase, qx::dsc::RefCountedThreadSafePolicy> {
public:
    // A new holder with the caller's one reference.
    static qx::dsc::RefPtr<SharedPtrHelper> create(std::shared_ptr<T> object) {
        return qx::dsc::RefPtr<SharedPtrHelper>::adopt(new SharedPtrHelper(std::move(object)));
    }

    const std::shared_ptr<T>& get() const noexcept { return object_; }

private:
    explicit SharedPtrHelper(std::shared_ptr<T> object) : object_(std::move(object)) {}
    ~SharedPtrHelper() override = default;

    std::shared_ptr<T> object_;
};

}  // namespace sysapicpp
