#include "config-plugin/qxjsonconfig/Configuration.h"

#include <cjson/cJSON.h>

#include <algorithm>
#include <exception>
#include <functional>
#include <string>
#include <utility>

#include "config-plugin/qxjsonconfig/DocumentVersion.h"
#include "config-plugin/qxjsonconfig/Keys.h"
#include "config-plugin/qxjsonlh/Json.h"
#include "foundation/qxerr/Exception.h"
#include "foundation/qxtrace/Sdbg.h"

namespace qxjsonconfig {
namespace {

constexpr std::int32_t kFatalTraceLevel = 0x4000;

void addProvidedEntry(ConfigurationData& data, const std::string& token, qxjsonlh::OwnedNode persisted,
                      DeviceIteratorInterface* device, AttributeProviderInterface& provider) {
    qxjsonlh::OwnedNode runTime = qxjsonlh::createObject();
    provider.provide(device, &data, persisted.get(), runTime.get());
    data.addDeviceEntry(token, std::move(persisted), std::move(runTime));
}

// The stored object of a token, found as a member lookup in the stored "devices" finds it.
using StoredLookup = std::function<const cJSON*(const std::string& token)>;

// Replaces the entry of each board present by one completed from the board, starting from its token's
// stored object.
void mergeBoardsPresent(ConfigurationData& data, const StoredLookup& storedObject,
                        DeviceIteratorInterface& iterator, AttributeProviderInterface& provider,
                        std::vector<std::string>* boards) {
    for (; !iterator.atEnd(); iterator.next()) {
        const std::string token = iterator.getPersistentToken();
        qxjsonlh::OwnedNode persisted;
        if (data.deviceEntries().count(token)) {
            // The token matched exactly, yet its stored member is the first whose name matches it in any
            // letter case, as every other reader of the file finds it; a token that the iterator gave
            // twice, and that the file lacks, keeps what the first pass built.
            const cJSON* stored = storedObject(token);
            persisted = qxjsonlh::duplicate(stored ? stored : data.getDeviceEntry(token).getJSON(kPersisted));
            data.removeDeviceEntry(token);
        } else {
            persisted = qxjsonlh::createObject();
        }
        addProvidedEntry(data, token, std::move(persisted), &iterator, provider);
        if (boards)
            boards->push_back(token);
    }
}

// A board present before and gone now: its entry completed without a device, as the file's entries are.
void completeAsAbsent(ConfigurationData& data, const std::string& token,
                      AttributeProviderInterface& provider) {
    qxjsonlh::OwnedNode persisted = qxjsonlh::duplicate(data.getDeviceEntry(token).getJSON(kPersisted));
    data.removeDeviceEntry(token);
    addProvidedEntry(data, token, std::move(persisted), nullptr, provider);
}

bool contains(const std::vector<std::string>& tokens, const std::string& token) {
    return std::find(tokens.begin(), tokens.end(), token) != tokens.end();
}

// Whether `data`, a copy of `original` whose entries of `touched` alone were built again, equals it.
bool sameAfterTouching(const ConfigurationData& data, const ConfigurationData& original,
                       const std::vector<std::string>& touched) {
    if (data.deviceEntries().size() != original.deviceEntries().size())
        return false;
    for (const std::string& token : touched) {
        const auto now = data.deviceEntries().find(token);
        const auto before = original.deviceEntries().find(token);
        if (now == data.deviceEntries().end() || before == original.deviceEntries().end() ||
            !(*now->second == *before->second))
            return false;
    }
    return true;
}

}  // namespace

Configuration::Configuration(LockableFile& file, DeviceIteratorInterface& iterator,
                             AttributeProviderInterface& provider, UpdateableInterface* listener,
                             StoreMemo* memo)
    : file_(file), listener_(listener), memo_(memo) {
    file_.lock();
    try {
        load(iterator, provider);
    } catch (...) {
        lastSaved_.reset();
        file_.unlock();
        throw;
    }
}

Configuration::~Configuration() {
    lastSaved_.reset();
    file_.unlock();
}

void Configuration::load(DeviceIteratorInterface& iterator, AttributeProviderInterface& provider) {
    try {
        file_.read(textRead_);
        if (!loadFromMemo(iterator, provider)) {
            qxjsonlh::OwnedNode documentRead = readDocumentOf(textRead_);
            synchronizeDocument(data_, documentRead.get(), iterator, provider, &boards_);
            if (!textRead_.empty())
                lastSaved_ = std::move(documentRead);
        }
        save();
    } catch (const std::exception& error) {
        qxsdbg::printLineAtLevel(kFatalTraceLevel, {__FILE__, __LINE__, "\n"},
                                 "Fatal configuration error! %s", error.what());
        throw;
    }
}

qxjsonlh::OwnedNode Configuration::readDocumentOf(const std::string& text) {
    try {
        return readDocument(text);
    } catch (qxerr::Exception& error) {
        qxerr::openTranslatorData(error.status())
            .addComment("The configuration file is damaged or of a newer format and is left as it is")
            .addUsageString("kUsageTypeFilePath", file_.path());
        throw;
    }
}

bool Configuration::loadFromMemo(DeviceIteratorInterface& iterator, AttributeProviderInterface& provider) {
    std::shared_ptr<const StoreMemo::Record> record = memo_ ? memo_->find(textRead_) : nullptr;
    if (!record)
        return false;
    if (iterator.atEnd() && record->boards.empty()) {
        unchanged_ = record->data;
        record_ = std::move(record);
        dataHeld_ = false;
        return true;
    }
    const ConfigurationData& remembered = *record->data;
    ConfigurationData data(remembered);
    mergeBoardsPresent(
        data, [&remembered](const std::string& token) { return remembered.findPersistedIgnoringCase(token); },
        iterator, provider, &boards_);
    std::vector<std::string> touched = boards_;
    for (const std::string& token : record->boards)
        if (!contains(boards_, token) && data.deviceEntries().count(token)) {
            completeAsAbsent(data, token, provider);
            touched.push_back(token);
        }
    if (sameAfterTouching(data, remembered, touched))
        unchanged_ = record->data;
    data_ = std::move(data);
    record_ = std::move(record);
    return true;
}

ConfigurationData& Configuration::data() {
    if (!dataHeld_) {
        data_ = ConfigurationData(*record_->data);
        dataHeld_ = true;
    }
    unchanged_.reset();
    return data_;
}

void synchronizeDocument(ConfigurationData& data, const cJSON* documentRead,
                         DeviceIteratorInterface& iterator, AttributeProviderInterface& provider,
                         std::vector<std::string>* boards) {
    const cJSON* devices = qxjsonlh::getObjectItem(documentRead, keys::devices);
    qxjsonlh::requireObject(devices);
    for (const cJSON* member = devices->child; member; member = member->next)
        addProvidedEntry(data, member->string ? member->string : "", qxjsonlh::duplicate(member), nullptr,
                         provider);
    mergeBoardsPresent(
        data, [devices](const std::string& token) { return cJSON_GetObjectItem(devices, token.c_str()); },
        iterator, provider, boards);
}

void Configuration::synchronize(const cJSON* documentRead, DeviceIteratorInterface& iterator,
                                AttributeProviderInterface& provider) {
    synchronizeDocument(data(), documentRead, iterator, provider);
}

void Configuration::save() {
    // Untouched since it was taken from the memo: the file holds it.
    if (!dataHeld_ || unchanged_)
        return;
    const bool savedKnown = lastSaved_ || record_;
    if (lastSaved_ ? data_.sameDocument(lastSaved_.get()) : record_ && data_.sameDocument(*record_->data))
        return;
    // A save mostly changes one entry: about the size read, with room for one more.
    constexpr std::size_t kRoomForAnEntry = 1024;
    std::string text = data_.printDocument(
        std::max(textRead_.size(), lastWritten_ ? lastWritten_->size() : 0) + kRoomForAnEntry);
    if (!savedKnown && lastWritten_ && text == *lastWritten_)
        return;
    file_.write(text.data(), text.data() + text.size());
    // The text written stands for the document, so that a save of a large store copies no tree.
    lastSaved_.reset();
    record_.reset();
    unchanged_.reset();
    lastWritten_ = std::move(text);
    if (listener_)
        listener_->update(data_);
}

std::shared_ptr<const ConfigurationData> Configuration::share() {
    save();
    if (unchanged_)
        return unchanged_;
    auto shared = std::make_shared<const ConfigurationData>(std::move(data_));
    if (memo_)
        memo_->remember(lastWritten_ ? std::move(*lastWritten_) : std::move(textRead_), boards_, shared);
    return shared;
}

}  // namespace qxjsonconfig
