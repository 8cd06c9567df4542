#pragma once

#include <cstdint>

// The fixed parts of an attribute-configuration document: its member names, the versions and generator
// this library writes, and the schema texts that import validates a document against. The entity
// schemas go under the header schema's "properties", each under its entity's name, which also joins the
// header schema's "required" list.
namespace impexp::document {

// The document format version this library writes and reads, and the oldest one it declares.
inline constexpr std::int32_t kFormatVersion = 1;
inline constexpr std::int32_t kOldestCompatibleFormatVersion = 1;

inline constexpr char kGeneratorName[] = "libqx6634qxfgenplugin.so.23.0.0";
inline constexpr char kGeneratorVersion[] = "23.0.0f172";

// Members, in written order within each object.
namespace keys {
inline constexpr char kFormatVersion[] = "formatVersion";
inline constexpr char kOldestCompatibleFormatVersion[] = "oldestCompatibleFormatVersion";
inline constexpr char kTimeStamp[] = "timeStamp";
inline constexpr char kSession[] = "session";
inline constexpr char kGeneratedBy[] = "generatedBy";
inline constexpr char kDevices[] = "devices";
inline constexpr char kAttributes[] = "attributes";
inline constexpr char kArbitraryWaveforms[] = "arbitraryWaveforms";

inline constexpr char kResourceName[] = "resourceName";
inline constexpr char kChannels[] = "channels";
inline constexpr char kOptionString[] = "optionString";

inline constexpr char kName[] = "name";
inline constexpr char kVersion[] = "version";

inline constexpr char kAlias[] = "alias";
inline constexpr char kModelNumber[] = "modelNumber";

inline constexpr char kId[] = "id";
inline constexpr char kChannel[] = "channel";
inline constexpr char kValue[] = "value";

inline constexpr char kHandle[] = "handle";
inline constexpr char kFileName[] = "fileName";
inline constexpr char kByteOrder[] = "byteOrder";
inline constexpr char kFileType[] = "fileType";
// Written only for a waveform that carries a sparse marker; a reader that does not know it passes it by.
inline constexpr char kSparseMarker[] = "sparseMarker";

inline constexpr char kIndexes[] = "indexes";
inline constexpr char kDestination[] = "destination";
}  // namespace keys

// The schema of everything but the entities.
extern const char kHeaderSchema[];
// The schema of the "attributes" entity.
extern const char kAttributesEntitySchema[];
// The schema of the "arbitraryWaveforms" entity.
extern const char kArbitraryWaveformsEntitySchema[];

}  // namespace impexp::document
