/*
 * Copies one attribute value between two facades whose value type is known only at run time: the
 * type code selects a C++ type, and facadeAs checks both facades against it before the value is
 * set.
 */
#include "impexp/importexport/CopyAttributeValue.h"

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"
#include "impexp/importexport/ImportExportErrors.h"
#include "impexp/importexport/IviValueTypes.h"

namespace impexp {

template <class T>
IviAttributeInterface<T>& detail::facadeAs(IviAttributeBaseInterface& facade) {
    // The pointer form of dynamic_cast yields null on a mismatch, which lets the error carry the
    // attribute id.
    auto* typed = dynamic_cast<IviAttributeInterface<T>*>(&facade);
    if (typed == nullptr) {
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorSoftwareFault, [&](qxerr::ElaborationBuilder& elaboration) {
            elaboration.addUsageUInt32("kUsageTypeAttributeId", facade.getKey().id)
                .addComment("Attribute facade of another type than its type code.");
        });
    }
    return *typed;
}

// The template body is visible only here, so each type listed in the .def file needs its
// instantiation.
#define IMPEXP_IVI_VALUE_TYPE(Type, Suffix, typeCode) \
    template IviAttributeInterface<Type>& detail::facadeAs<Type>(IviAttributeBaseInterface&);
#include "impexp/importexport/IviValueTypes.def"
#undef IMPEXP_IVI_VALUE_TYPE

void copyAttributeValue(ViInt32 type, IviAttributeBaseInterface& source,
                        IviAttributeBaseInterface& destination) {
    visitIviValueType(type, [&]<class T>(std::type_identity<T>) {
        IviAttributeInterface<T>& from = detail::facadeAs<T>(source);
        detail::facadeAs<T>(destination).setValue(from.getValue());
    });
}

}  // namespace impexp
