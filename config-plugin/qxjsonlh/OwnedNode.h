#pragma once

struct cJSON;

namespace qxjsonlh {

// Owns one cJSON tree (null allowed) and deletes the whole tree when it ends or is reset.
class OwnedNode {
public:
    explicit OwnedNode(cJSON* node = nullptr) noexcept : node_(node) {}
    ~OwnedNode();
    OwnedNode(OwnedNode&& other) noexcept : node_(other.release()) {}
    OwnedNode& operator=(OwnedNode&& other) noexcept;
    OwnedNode(const OwnedNode&) = delete;
    OwnedNode& operator=(const OwnedNode&) = delete;

    void reset(cJSON* node = nullptr) noexcept;
    cJSON* release() noexcept;
    cJSON* get() const noexcept { return node_; }
    explicit operator bool() const noexcept { return node_ != nullptr; }

private:
    cJSON* node_;
};

}  // namespace qxjsonlh
