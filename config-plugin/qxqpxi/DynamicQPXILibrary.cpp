#include "config-plugin/qxqpxi/DynamicQPXILibrary.h"

#include <dlfcn.h>

#include "foundation/qxdynlib/DynamicLibrary.h"

namespace qxqpxi {

DynamicQPXILibrary::DynamicQPXILibrary(qxerr::Status& loadStatus) {
    if (loadStatus.isError())
        return;
    library_ = qxdynlib::load(QXQPXI_LIBRARY_NAME, RTLD_NOW | RTLD_GLOBAL, loadStatus);
    if (!library_)
        return;
        // getSymbol answers null once the status holds an error, so every address after the first missing
        // one stays null.
#define QXQPXI_BIND(name, Result, parameters, arguments) \
    name##_ =                                            \
        reinterpret_cast<Result(*) parameters>(qxdynlib::getSymbol(library_, "qxqpxi_" #name, loadStatus));
    QXQPXI_ENTRY_POINTS(QXQPXI_BIND)
#undef QXQPXI_BIND
}

DynamicQPXILibrary::~DynamicQPXILibrary() {
    if (library_)
        qxdynlib::unload(library_);
}

bool DynamicQPXILibrary::isComplete() const {
    bool complete = true;
#define QXQPXI_CHECK(name, Result, parameters, arguments) complete = complete && name##_ != nullptr;
    QXQPXI_ENTRY_POINTS(QXQPXI_CHECK)
#undef QXQPXI_CHECK
    return complete;
}

}  // namespace qxqpxi
