#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config-plugin/qxjsonconfig/AttributeProviderInterface.h"
#include "config-plugin/qxjsonconfig/ConfigurationData.h"
#include "config-plugin/qxjsonconfig/DeviceIteratorInterface.h"
#include "config-plugin/qxjsonconfig/StoreMemo.h"
#include "config-plugin/qxjsonconfig/afaWrappers/LockableFile.h"
#include "config-plugin/qxjsonlh/OwnedNode.h"

namespace qxjsonconfig {

// Merges a document read from the file with the boards present into `data`: the document's entries first
// (completed by the provider without a device), then one per board (replacing the entry of a known token).
// Never removes an entry.
// Adds the tokens of the boards present to `boards` when given.
void synchronizeDocument(ConfigurationData& data, const cJSON* documentRead,
                         DeviceIteratorInterface& iterator, AttributeProviderInterface& provider,
                         std::vector<std::string>* boards = nullptr);

// One transaction over the configuration file: construction locks the file, reads it, merges it with
// the boards present and writes it back when that changed it; the file stays locked until destruction.
// Users change the data and call save. A file that cannot be parsed or has a version this software does
// not read makes every opening fail and is never overwritten. With a memo, a file that holds the text the
// memo was made of is not parsed again: its configuration is copied and only the boards present are
// merged anew.
//
// Threads: lives on the stack of one operation; other threads and processes wait on the file lock.
class Configuration {
public:
    Configuration(LockableFile& file, DeviceIteratorInterface& iterator, AttributeProviderInterface& provider,
                  UpdateableInterface* listener = nullptr, StoreMemo* memo = nullptr);
    virtual ~Configuration();
    Configuration(const Configuration&) = delete;
    Configuration& operator=(const Configuration&) = delete;

    void load(DeviceIteratorInterface& iterator, AttributeProviderInterface& provider);
    // synchronizeDocument into this configuration's data.
    void synchronize(const cJSON* documentRead, DeviceIteratorInterface& iterator,
                     AttributeProviderInterface& provider);
    // Writes the document when it differs from what was last read or written.
    void save();

    // The data to read or change.
    ConfigurationData& data();

    // Saves, then hands the data over as one shared copy, which the memo remembers with the file's text
    // (the memo's own copy when nothing changed it). After it, only the destructor may be called.
    std::shared_ptr<const ConfigurationData> share();

private:
    // readDocument, its refusal naming the file.
    qxjsonlh::OwnedNode readDocumentOf(const std::string& text);
    // Starts from the memo's configuration when the file holds its text; false otherwise.
    bool loadFromMemo(DeviceIteratorInterface& iterator, AttributeProviderInterface& provider);

    ConfigurationData data_;
    LockableFile& file_;
    // The text the file held when read.
    std::string textRead_;
    // The document as read, until a save writes one; then the text written.
    qxjsonlh::OwnedNode lastSaved_;
    std::optional<std::string> lastWritten_;
    // The memo's record this configuration was taken from, whose document stands for the one read.
    std::shared_ptr<const StoreMemo::Record> record_;
    // The memo's configuration while this one was taken from it and nothing changed it.
    std::shared_ptr<const ConfigurationData> unchanged_;
    // The tokens of the boards present, as merged.
    std::vector<std::string> boards_;
    UpdateableInterface* listener_;
    StoreMemo* memo_;
    // data_ holds the configuration; when not, it is the memo's, copied when first asked for.
    bool dataHeld_ = true;
};

}  // namespace qxjsonconfig
