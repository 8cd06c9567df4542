/*
 * Builds the document text in a local buffer as one JSON object: renderHeader writes the fixed
 * members, then the entity renderers add theirs in list order through the same WriterHelper. The
 * root object stays open until the last renderer returns, so each must leave the nesting as it
 * found it.
 */
#include "impexp/importexport/ConfigurationBufferRenderer.h"

#include "impexp/importexport/DocumentFormat.h"

namespace impexp {
namespace {

constexpr char kIndentCharacter = ' ';
// A member of the root object is indented by 3 spaces, one inside "session" by 6.
constexpr unsigned kIndentPerLevel = 3;

}  // namespace

std::string ConfigurationBufferRenderer::render(const EntityRendererList& renderers) {
    rapidjson::StringBuffer text;
    DocumentWriter pretty(text);
    pretty.SetIndent(kIndentCharacter, kIndentPerLevel);
    WriterHelper writer(pretty);

    writer.startObject();
    renderHeader(writer);
    for (const auto& renderer : renderers)
        renderer->render(writer);
    writer.endObject();
    return std::string(text.GetString(), text.GetSize());
}

void ConfigurationBufferRenderer::renderHeader(WriterHelper& writer) const {
    namespace keys = document::keys;
    writer.writeInt32(keys::kFormatVersion, &session_->formatVersion);
    writer.writeInt32(keys::kOldestCompatibleFormatVersion, &session_->oldestCompatibleFormatVersion);
    // The writer takes text by address, so the returned string needs a named variable, as do the
    // two generator constants below.
    const std::string timeStamp = clock_->getTime();
    writer.writeString(keys::kTimeStamp, &timeStamp);

    writer.writeKey(keys::kSession);
    writer.startObject();
    writer.writeString(keys::kResourceName, &session_->resourceName);
    writer.writeString(keys::kChannels, &session_->channels);
    writer.writeString(keys::kOptionString, &session_->optionString);
    writer.endObject();

    writer.writeKey(keys::kGeneratedBy);
    writer.startObject();
    const std::string name = document::kGeneratorName;
    const std::string version = document::kGeneratorVersion;
    writer.writeString(keys::kName, &name);
    writer.writeString(keys::kVersion, &version);
    writer.endObject();

    writer.writeKey(keys::kDevices);
    // A session without boards still writes an empty array, because the header schema requires
    // "devices".
    writer.startArray();
    for (const DeviceEntry& device : session_->devices) {
        writer.startObject();
        writer.writeString(keys::kAlias, &device.alias);
        writer.writeInt32(keys::kModelNumber, &device.modelNumber);
        writer.endObject();
    }
    writer.endArray();
}

}  // namespace impexp
