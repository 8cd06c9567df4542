#pragma once

#include <optional>
#include <string>

#include "config-plugin/qxjsonconfig/AttributeProviderInterface.h"
#include "config-plugin/qxjsonconfig/ConfigurationData.h"
#include "config-plugin/qxjsonconfig/DeviceIteratorInterface.h"
#include "config-plugin/qxjsonconfig/afaWrappers/LockableFile.h"
#include "config-plugin/qxjsonlh/OwnedNode.h"

namespace qxjsonconfig {

// Merges a document read from the file with the boards present into `data`: the document's entries first
// (completed by the provider without a device), then one per board (replacing the entry of a known token).
// Never removes an entry.
void synchronizeDocument(ConfigurationData& data, const cJSON* documentRead,
                         DeviceIteratorInterface& iterator, AttributeProviderInterface& provider);

// One transaction over the configuration file: construction locks the file, reads it, merges it with
// the boards present and writes it back when that changed it; the file stays locked until destruction.
// Users change the data and call save. A file that cannot be parsed or has a version this software does
// not read makes every opening fail and is never overwritten.
//
// Threads: lives on the stack of one operation; other threads and processes wait on the file lock.
class Configuration {
public:
    Configuration(LockableFile& file, DeviceIteratorInterface& iterator, AttributeProviderInterface& provider,
                  UpdateableInterface* listener = nullptr);
    virtual ~Configuration();
    Configuration(const Configuration&) = delete;
    Configuration& operator=(const Configuration&) = delete;

    void load(DeviceIteratorInterface& iterator, AttributeProviderInterface& provider);
    // synchronizeDocument into this configuration's data.
    void synchronize(const cJSON* documentRead, DeviceIteratorInterface& iterator,
                     AttributeProviderInterface& provider);
    // Writes the document when it differs from what was last read or written.
    void save();

    ConfigurationData& data() { return data_; }

private:
    // readDocument, its refusal naming the file.
    qxjsonlh::OwnedNode readDocumentOf(const std::string& text);

    ConfigurationData data_;
    LockableFile& file_;
    // The document as read, until a save writes one; then the text written.
    qxjsonlh::OwnedNode lastSaved_;
    std::optional<std::string> lastWritten_;
    UpdateableInterface* listener_;
};

}  // namespace qxjsonconfig
