/*
 * Raises an engine refusal again with the attribute's value type named in it. The engine is asked
 * for the type without throwing, the answer is looked up in a fixed table, and the new exception
 * keeps the refusal's code while its elaboration gains the attribute and the type name.
 */
#include "miivi/attributes/TypeMismatch.h"

#include "foundation/qxerr/ErrorCatalogue.h"

namespace miivi {
namespace {

struct ValueTypeName {
    ViInt32 type;
    const char* name;
};

// The names an application calls the typed functions by.
constexpr ValueTypeName kValueTypeNames[] = {
    {IVI_VAL_INT32, "ViInt32"},     {IVI_VAL_INT64, "ViInt64"}, {IVI_VAL_REAL64, "ViReal64"},
    {IVI_VAL_STRING, "ViString"},   {IVI_VAL_ADDR, "ViAddr"},   {IVI_VAL_SESSION, "ViSession"},
    {IVI_VAL_BOOLEAN, "ViBoolean"},
};

const char* valueTypeName(ViInt32 type) {
    for (const ValueTypeName& entry : kValueTypeNames) {
        if (entry.type == type)
            return entry.name;
    }
    return nullptr;
}

}  // namespace

void throwNamingAttributeType(IviWrapperInterface& wrapper, ViAttr id, const qxerr::Exception& refusal) {
    ViInt32 type = 0;
    const char* name =
        wrapper.GetAttributeType(id, &type, true) == VI_SUCCESS ? valueTypeName(type) : nullptr;
    // Null stands for two cases, a type query that did not succeed and a type the table lacks; the
    // refusal then goes on without added detail.
    if (name == nullptr)
        throw refusal;
    QXERR_THROW_FORWARDED(refusal.code(), qxerr::forwarded::errorWrongAttributeType,
                          [&](qxerr::ElaborationBuilder& elaboration) {
                              elaboration.addUsageUInt32("kUsageTypeAttributeIdentifier", id)
                                  .addUsageString("kUsageTypeAttributeType", name);
                          });
}

}  // namespace miivi
