#pragma once

namespace iattr {

// Who set an attribute's desired value. Shared, through virtual inheritance, by an attribute's info side
// and its desired-writer side.
class AuthorshipInfoInterface {
public:
    virtual bool isSetInternally() const = 0;
    virtual bool isSetByUser() const = 0;
    virtual ~AuthorshipInfoInterface() = default;
};

}  // namespace iattr
