#pragma once

#include "platform/qxqpxi/qxqpxi.h"

namespace qxqpxi {

// The PXI query library's entry points, one operation each, in the library's table order.
class QPXILibrary {
public:
    virtual ~QPXILibrary() = default;
#define QXQPXI_DECLARE_OPERATION(name, Result, parameters, arguments) virtual Result name parameters = 0;
    QXQPXI_ENTRY_POINTS(QXQPXI_DECLARE_OPERATION)
#undef QXQPXI_DECLARE_OPERATION
};

}  // namespace qxqpxi
