#pragma once

#include <cstdint>

#include "miivi/iviwrapper/IviWrapperInterface.h"

namespace miivi {

// What the registry and the error paths need of a plug-in session.
class SessionInterface {
public:
    virtual ~SessionInterface() = default;
    // Message-language id: 0 English, 1 French, 2 German, 3 Japanese, 4 Korean, 5 Simplified Chinese.
    virtual std::int32_t language() const = 0;
    // Opened through the graphical-environment open functions.
    virtual bool openedFromGraphicalEnvironment() const = 0;
    // The adapter for the session's handle; the session keeps ownership.
    virtual IviWrapperInterface* wrapper() const = 0;
};

}  // namespace miivi
