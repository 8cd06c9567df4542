#include "config-plugin/qxjsonconfig/Configuration.h"

#include <cjson/cJSON.h>

#include <exception>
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

}  // namespace

Configuration::Configuration(LockableFile& file, DeviceIteratorInterface& iterator,
                             AttributeProviderInterface& provider, UpdateableInterface* listener)
    : file_(file), listener_(listener) {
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
        std::string text;
        file_.read(text);
        qxjsonlh::OwnedNode documentRead = readDocumentOf(text);
        synchronize(documentRead.get(), iterator, provider);
        if (!text.empty())
            lastSaved_ = std::move(documentRead);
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

void synchronizeDocument(ConfigurationData& data, const cJSON* documentRead,
                         DeviceIteratorInterface& iterator, AttributeProviderInterface& provider) {
    const cJSON* devices = qxjsonlh::getObjectItem(documentRead, keys::devices);
    qxjsonlh::requireObject(devices);
    for (const cJSON* member = devices->child; member; member = member->next)
        addProvidedEntry(data, member->string ? member->string : "", qxjsonlh::duplicate(member), nullptr,
                         provider);
    for (; !iterator.atEnd(); iterator.next()) {
        const std::string token = iterator.getPersistentToken();
        qxjsonlh::OwnedNode persisted;
        if (data.deviceEntries().count(token)) {
            // The token matched exactly, yet its stored member is the first whose name matches it in any
            // letter case, as every other reader of the file finds it; a token that the iterator gave
            // twice, and that the file lacks, keeps what the first pass built.
            const cJSON* stored = cJSON_GetObjectItem(devices, token.c_str());
            persisted = qxjsonlh::duplicate(stored ? stored : data.getDeviceEntry(token).getJSON(kPersisted));
            data.removeDeviceEntry(token);
        } else {
            persisted = qxjsonlh::createObject();
        }
        addProvidedEntry(data, token, std::move(persisted), &iterator, provider);
    }
}

void Configuration::synchronize(const cJSON* documentRead, DeviceIteratorInterface& iterator,
                                AttributeProviderInterface& provider) {
    synchronizeDocument(data_, documentRead, iterator, provider);
}

void Configuration::save() {
    if (lastSaved_ && qxjsonlh::equals(lastSaved_.get(), data_.document()))
        return;
    std::string text = qxjsonlh::print(data_.document());
    if (!lastSaved_ && lastWritten_ && text == *lastWritten_)
        return;
    file_.write(text.data(), text.data() + text.size());
    // The text written stands for the document, so that a save of a large store copies no tree.
    lastSaved_.reset();
    lastWritten_ = std::move(text);
    if (listener_)
        listener_->update(data_);
}

}  // namespace qxjsonconfig
