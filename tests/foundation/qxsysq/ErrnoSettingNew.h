#pragma once

namespace qxtest {

// While one lives, every operator new of the test executable sets errno to `error` (ErrnoSettingNew.cpp
// replaces operator new). One at a time, on the test's thread.
class AllocationsSetErrno {
public:
    explicit AllocationsSetErrno(int error);
    ~AllocationsSetErrno();
    AllocationsSetErrno(const AllocationsSetErrno&) = delete;
    AllocationsSetErrno& operator=(const AllocationsSetErrno&) = delete;
};

}  // namespace qxtest
