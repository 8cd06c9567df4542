/*
 * Creates the default document and decides which documents read from text are accepted.
 * readDocument parses the text and passes the result through checkDocumentVersion, so a caller
 * receives only a document whose version this software reads.
 */
#include "config-plugin/qxjsonconfig/DocumentVersion.h"

#include "config-plugin/qxjsonconfig/ConfigurationErrors.h"
#include "config-plugin/qxjsonconfig/Keys.h"
#include "config-plugin/qxjsonlh/Json.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"

namespace qxjsonconfig {
namespace {

// Holds the version by value, so the function does not depend on the caller's variable.
auto versionUsages(std::uint32_t fileVersion) {
    return [fileVersion](qxerr::ElaborationBuilder& builder) {
        builder.addUsageUInt32("kUsageTypeFileVersion", fileVersion)
            .addUsageUInt32("kUsageTypeSupportedVersion", kSupportedVersion)
            .addUsageUInt32("kUsageTypeOldestCompatibleVersion", kOldestReadableVersion);
    };
}

}  // namespace

qxjsonlh::OwnedNode createDefaultDocument() {
    qxjsonlh::OwnedNode document = qxjsonlh::createObject();
    qxjsonlh::addItemToObject(document.get(), keys::version, qxjsonlh::createNumber(kSupportedVersion));
    qxjsonlh::addItemToObject(document.get(), keys::oldest_compatible_version,
                              qxjsonlh::createNumber(kOldestReadableVersion));
    qxjsonlh::addItemToObject(document.get(), keys::devices, qxjsonlh::createObject());
    return document;
}

qxjsonlh::OwnedNode readDocument(const std::string& text) {
    // An empty text counts as a new configuration and never reaches the parser.
    if (text.empty())
        return createDefaultDocument();
    qxjsonlh::OwnedNode document = qxjsonlh::parse(text);
    checkDocumentVersion(document.get());
    return document;
}

// A file without the oldest compatible version is treated as readable from its own version on. If
// the supported version were 3 and the oldest readable 1, a version 5 file naming 2 as oldest
// compatible would pass, while one without that member would be refused as too new.
void checkDocumentVersion(const cJSON* document) {
    const cJSON* oldestMember = qxjsonlh::findObjectItem(document, keys::oldest_compatible_version);
    const std::uint32_t oldest = qxjsonlh::getValue<unsigned int>(
        oldestMember ? oldestMember : qxjsonlh::getObjectItem(document, keys::version));
    const std::uint32_t fileVersion = qxjsonlh::getMemberValue<unsigned int>(document, keys::version);
    if (fileVersion < kOldestReadableVersion)
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorSoftwareTooNewForFile, versionUsages(fileVersion));
    if (oldest > kSupportedVersion)
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorFileTooNewForSoftware, versionUsages(fileVersion));
}

}  // namespace qxjsonconfig
