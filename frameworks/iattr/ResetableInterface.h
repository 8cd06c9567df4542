/*
 * Lets an attribute be reset without knowing its value type.
 */
#pragma once

namespace iattr {

class ResetableInterface {
public:
    virtual void reset() = 0;
    virtual ~ResetableInterface() = default;
};

}  // namespace iattr
