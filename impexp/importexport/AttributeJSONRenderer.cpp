/*
 * Writes a session's exportable attributes as the document's JSON array. The copier first fills
 * the container, then render walks it by position and writes an object for each element whose type
 * has a JSON form. The value type found at run time selects a typed visit, and overloads chosen at
 * compile time do the checking and writing.
 */
#include "impexp/importexport/AttributeJSONRenderer.h"

#include <cmath>
#include <concepts>
#include <cstdint>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/ErrorCodes.h"
#include "foundation/qxerr/Exception.h"
#include "impexp/importexport/DocumentFormat.h"
#include "impexp/importexport/ImportExportErrors.h"
#include "impexp/importexport/IviValueTypes.h"

namespace impexp {
namespace attributeRendering {

// The writer call of each value type that has a JSON form.
inline void writeValue(WriterHelper& writer, const ViInt32& value) {
    writer.writeInt32(document::keys::kValue, &value);
}
inline void writeValue(WriterHelper& writer, const ViInt64& value) {
    // The writer takes a pointer, so the value is copied into the exact type it expects; a pointer
    // to another integer type would not convert.
    const std::int64_t wide = value;
    writer.writeInt64(document::keys::kValue, &wide);
}
inline void writeValue(WriterHelper& writer, const ViReal64& value) {
    writer.writeReal64(document::keys::kValue, &value);
}
inline void writeValue(WriterHelper& writer, const std::string& value) {
    writer.writeString(document::keys::kValue, &value);
}
inline void writeValue(WriterHelper& writer, const ViSession& value) {
    const std::uint32_t unsignedValue = value;
    writer.writeUInt32(document::keys::kValue, &unsignedValue);
}
inline void writeValue(WriterHelper& writer, const ViBoolean& value) {
    writer.writeBoolean(document::keys::kValue, &value);
}

// True for the types with a writeValue overload above. New overloads must also stand before this
// concept, as lookup for built-in types does not find later ones.
template <class T>
concept HasJSONForm = requires(WriterHelper& writer, const T& value) {
    writeValue(writer, value);
};

// The element is refused before anything of it is written.
inline void checkWritable(const AttributeKey& key, ViReal64 value) {
    // JSON has no number for NaN or infinity, so these values raise an error.
    if (std::isfinite(value))
        return;
    QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE_ivierrors, [&](qxerr::ElaborationBuilder& b) {
        b.addUsageUInt32("kUsageTypeAttributeId", key.id);
        b.addUsageString("kUsageTypeChannelName", key.channel);
        b.addUsageDouble("kUsageTypeInvalidValue", value);
    });
}
// Chosen for every type but ViReal64: an exact template match beats converting an integer to
// double, while for ViReal64 itself the plain function wins.
template <class T>
void checkWritable(const AttributeKey&, const T&) {}

}  // namespace attributeRendering

void AttributeJSONRenderer::render(WriterHelper& writer) {
    // Must come first, as the loop below reads only the container; if the copy throws, nothing of
    // the entity has been written.
    copier_->copyExportableAttributes(*facadeFactory_, *container_);
    writer.writeKey(document::keys::kAttributes);
    writer.startArray();
    for (std::size_t position = 0; position < container_->size(); ++position)
        renderElement(writer, container_->getKeyAt(position));
    writer.endArray();
}

void AttributeJSONRenderer::renderElement(WriterHelper& writer, const AttributeKey& key) const {
    visitIviValueType(container_->getType(key), [&]<class T>(std::type_identity<T>) {
        // Other types write nothing at all, so the array can be shorter than the container.
        if constexpr (attributeRendering::HasJSONForm<T>) {
            T value{};
            (container_->*ContainerAccess<T>::get)(key, value);
            // Stands before startObject so that a refused value leaves no half-written object;
            // elements before it are already written.
            attributeRendering::checkWritable(key, value);
            const std::uint32_t id = key.id;
            const std::string name = container_->getName(key);
            writer.startObject();
            writer.writeUInt32(document::keys::kId, &id);
            writer.writeString(document::keys::kName, &name);
            writer.writeString(document::keys::kChannel, &key.channel);
            attributeRendering::writeValue(writer, value);
            writer.endObject();
        }
    });
}

}  // namespace impexp
