#pragma once

namespace iattr {

// Dirty: a change that the dependency tree has not taken in yet.
class DirtyableInterface {
public:
    virtual void setDirty(bool dirty) = 0;
    virtual bool isDirty() const = 0;
    virtual ~DirtyableInterface() = default;
};

}  // namespace iattr
