#pragma once

#include <string>

#include "foundation/identity/DeliverableIdentity.h"

namespace qxtest {

// The detail of an HRESULT exception raised at this file and line.
inline std::string errorSiteText(const std::string& file, int line) {
    return "{\"file\":\"" + file + "\",\"line\":" + std::to_string(line) + ",\"component\":\"" +
           qx::identity::kComponentName + "\"}";
}

}  // namespace qxtest
