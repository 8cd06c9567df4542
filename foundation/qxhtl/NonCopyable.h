#pragma once

namespace qxhtl {

// Base of the qxhtl types that must not be copied.
class NonCopyableT {
protected:
    NonCopyableT() = default;
    ~NonCopyableT() = default;

public:
    NonCopyableT(const NonCopyableT&) = delete;
    NonCopyableT& operator=(const NonCopyableT&) = delete;
};

}  // namespace qxhtl
