/*
 * Resolves an interface identifier against an object's map, trying the rows in order, so that an
 * earlier matching row wins.
 */
#include "foundation/sysapicpp/CQXComObject.h"

namespace {

HRESULT answer(IUnknown* found, void** out) {
    found->AddRef();
    *out = found;
    return S_OK;
}

}  // namespace

HRESULT CQXComObjectRootBase::internalQueryInterface(void* object, const QXInterfaceEntry* entries,
                                                     const GUID& iid, void** out) {
    if (!object || !entries || entries[0].kind != QXInterfaceEntryKind::kInterface)
        std::abort();
    if (!out)
        return E_POINTER;
    *out = nullptr;
    // Answered from the first row whatever was asked before, so that comparing IUnknown pointers
    // tells whether two interfaces belong to one object.
    if (iid == IID_IUnknown)
        return answer(entries[0].interfaceOf(object), out);
    for (const QXInterfaceEntry* entry = entries; entry->kind != QXInterfaceEntryKind::kEnd; ++entry) {
        if (entry->iid && !(*entry->iid == iid))
            continue;
        if (entry->kind == QXInterfaceEntryKind::kInterface)
            return answer(entry->interfaceOf(object), out);
        const HRESULT result = entry->function(object, iid, out, entry->data);
        // A failure is final only in a row that names the identifier; after a catch-all row fails,
        // later rows still get their turn.
        if (result == S_OK || (entry->iid && result < 0))
            return result;
    }
    return E_NOINTERFACE;
}
