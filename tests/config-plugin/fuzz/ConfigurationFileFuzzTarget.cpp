#include "tests/config-plugin/fuzz/ConfigurationFileFuzzTarget.h"

#include <cstdlib>
#include <exception>
#include <string>

#include "config-plugin/qxjsonconfig/CompositeAttributeProvider.h"
#include "config-plugin/qxjsonconfig/Configuration.h"
#include "config-plugin/qxjsonconfig/DeviceAttributeProviders.h"
#include "config-plugin/qxjsonconfig/DocumentVersion.h"
#include "config-plugin/qxjsonconfig/FileBackedAttributeProviders.h"
#include "config-plugin/qxjsonconfig/Keys.h"
#include "config-plugin/qxjsonconfig/PCIAttributeProvider.h"
#include "config-plugin/qxjsonconfig/SimplePolicy.h"
#include "config-plugin/qxjsonlh/Json.h"

namespace qxtest {
namespace {

void require(bool holds) {
    if (!holds)
        std::abort();
}

// No board is present.
class NoBoards : public qxjsonconfig::DeviceIteratorInterface {
public:
    void getBusPropertyString(const char*, std::string&) override { std::abort(); }
    void getBusPropertyUInt32(const char*, std::uint32_t&) override { std::abort(); }
    void getDevicePropertyString(const char*, std::string&) override { std::abort(); }
    void getDevicePropertyUInt32(const char*, std::uint32_t&) override { std::abort(); }
    std::string getInterfacePath() override { std::abort(); }
    std::string getPersistentToken() override { std::abort(); }
    std::string getDriverName() override { std::abort(); }
    void next() override {}
    bool atEnd() override { return true; }
};

// The generic providers that need no board and no randomness.
class Chain {
public:
    Chain() : pxi_(nullptr) {
        chain_.add(&isSimulatedAndIsPresent_);
        chain_.add(&serialNumber_);
        chain_.add(&pxi_);
        chain_.add(&debugSession_);
        chain_.add(&interfacePath_);
    }
    qxjsonconfig::AttributeProviderInterface& get() { return chain_; }

private:
    qxjsonconfig::IsSimulatedAndIsPresentAttributeProvider isSimulatedAndIsPresent_;
    qxjsonconfig::SerialNumberAttributeProvider serialNumber_;
    qxjsonconfig::PXIAttributeProvider pxi_;
    qxjsonconfig::DebugSessionAttributeProvider debugSession_;
    qxjsonconfig::InterfacePathAttributeProvider interfacePath_;
    qxjsonconfig::CompositeAttributeProvider chain_;
};

// Every entry has its members in both objects, and the written document reads back to the same text.
void checkMerged(const qxjsonconfig::ConfigurationData& data) {
    namespace keys = qxjsonconfig::keys;
    qxjsonconfig::SimplePolicy policy(&data);
    for (const auto& [token, entry] : data.deviceEntries()) {
        require(entry->getToken() == token);
        require(entry->getBool(keys::is_present, qxjsonconfig::kRunTime) ==
                entry->getBool(keys::simulated, qxjsonconfig::kPersisted));
        require(policy.isDeletable(*entry));
        require(entry->getJSON(qxjsonconfig::kPersisted) != nullptr);
        require(entry->getJSON(qxjsonconfig::kRunTime) != nullptr);
    }
    const std::string written = data.printDocument();
    require(qxjsonlh::print(data.assembleDocument().get()) == written);
    // Text, not equals: an object with a repeated member name is not equal to its own copy.
    const qxjsonlh::OwnedNode reread = qxjsonconfig::readDocument(written);
    require(qxjsonlh::print(reread.get()) == written);
    const qxjsonconfig::ConfigurationData copy(data);
    require(copy.deviceEntries().size() == data.deviceEntries().size());
}

}  // namespace

bool readConfigurationText(std::string_view text) {
    static Chain chain;
    try {
        const qxjsonlh::OwnedNode document = qxjsonconfig::readDocument(std::string(text));
        qxjsonconfig::ConfigurationData data;
        NoBoards boards;
        qxjsonconfig::synchronizeDocument(data, document.get(), boards, chain.get());
        checkMerged(data);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace qxtest
