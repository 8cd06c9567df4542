#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "foundation/sysapicpp/CQXComPtr.h"
#include "foundation/sysapicpp/RefCounted.h"

namespace sysapicpp {

class SharedPtrHelperBase {
public:
    virtual std::uint32_t AddRef() = 0;
    virtual std::uint32_t Release() = 0;
    virtual ~SharedPtrHelperBase() = default;
};

// A holder with a thread-safe reference count and one shared owner of an object; the object lives at
// least as long as any holder reference.
template <class T>
class SharedPtrHelper final
    : public qx::dsc::RefCountedImplementation<SharedPtrHelperBase, qx::dsc::RefCountedThreadSafePolicy> {
public:
    // A new holder with the caller's one reference.
    static CQXComPtr<SharedPtrHelper> create(std::shared_ptr<T> object) {
        return CQXComPtr<SharedPtrHelper>::adopt(new SharedPtrHelper(std::move(object)));
    }

    const std::shared_ptr<T>& get() const noexcept { return object_; }

private:
    explicit SharedPtrHelper(std::shared_ptr<T> object) : object_(std::move(object)) {}
    ~SharedPtrHelper() override = default;

    std::shared_ptr<T> object_;
};

}  // namespace sysapicpp
