/*
 * Exports the C entry point that builds the expert as a COM object and hands it out as an
 * IzySysExpert2 pointer. The out parameter is null until creation has succeeded, and detach then
 * passes the smart pointer's reference to the caller.
 */
#include "config-plugin/qx6634_sae/SystemAPIExpertObjects.h"
#include "config-plugin/qx6634_sae/qx6634_sae.h"
#include "foundation/identity/Export.h"
#include "foundation/sysapicpp/DelayedExpert.h"
#include "foundation/sysapicpp/ExpertAdapter.h"
#include "foundation/sysapicpp/HResultException.h"

namespace qx6634_sae {

using SystemAPIExpertObject = CQXComObject<sysapicpp::ExpertAdapter<
    sysapicpp::DelayedExpert<qxjsonconfig_sae::Expert<SystemAPIExpertObjects>, SystemAPIExpertInfo>>>;

}  // namespace qx6634_sae

extern "C" QX_EXPORT int32_t createQxfgen6634SystemAPIExpert(void** expert) {
    if (!expert)
        return E_POINTER;
    *expert = nullptr;
    try {
        HRESULT created = S_OK;
        CQXComPtr<qx6634_sae::SystemAPIExpertObject> object =
            qx6634_sae::SystemAPIExpertObject::createInstance(&created);
        // Thrown rather than returned, so that a failed HRESULT and an exception from construction
        // both leave through the handler below.
        if (created < 0)
            throw created;
        *expert = static_cast<IzySysExpert2*>(object.detach());
        return S_OK;
    } catch (...) {
        return sysapicpp::classifyCurrentException();
    }
}
