#pragma once

#include "miivi/iviwrapper/IviWrapperInterface.h"

namespace miivi {

// The adapter over the engine for one session handle (0 reaches the engine before any session exists).
// Status policy of the noThrow operations:
// - noThrow true: the engine status is returned, whatever it is; nothing is thrown or recorded;
// - an error throws qxerr::Exception with the engine status, error constant "error" and this library's
//   translator, and records nothing;
// - a warning is recorded with Ivi_SetErrorInfo(handle, VI_FALSE, warning, 0, null) and returned, except
//   by the buffer operations, whose positive result is the size a text needs.
// The success path is the engine call and a sign test. Holds only the handle and owns nothing, so any
// thread may use it under the engine's own rules; destroying it leaves the engine session alone.
class IviWrapper : public IviWrapperInterface {
public:
    explicit IviWrapper(ViSession session) : session_(session) {}

    ViSession getSession() const override { return session_; }

#define QX_IVI_OPERATION(policy, handle, name, function, arity) \
    QX_IVI_DECLARE_##policy(name, function, handle, arity) override;
#include "miivi/iviwrapper/IviOperations.def"
#undef QX_IVI_OPERATION

private:
    ViSession session_;
};

}  // namespace miivi
