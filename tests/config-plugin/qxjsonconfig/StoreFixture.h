/*
 * Provides the shared setup for store tests: a simulated device tree, a configuration file in its
 * folder and the generic attribute providers. A test adds boards and, if needed, file text, then
 * calls open, which builds a new iterator and a Configuration over them and hands the latter to
 * the test's callback. The LockableFile and the providers live as long as the fixture, so
 * successive openings share them.
 */
#pragma once

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "config-plugin/qxjsonconfig/AliasAttributeProvider.h"
#include "config-plugin/qxjsonconfig/CompositeAttributeProvider.h"
#include "config-plugin/qxjsonconfig/Configuration.h"
#include "config-plugin/qxjsonconfig/DeviceAttributeProviders.h"
#include "config-plugin/qxjsonconfig/FileBackedAttributeProviders.h"
#include "config-plugin/qxjsonconfig/PCIAttributeProvider.h"
#include "config-plugin/qxjsonconfig/PXIAliasFactory.h"
#include "config-plugin/qxjsonconfig/UUIDAttributeProvider.h"
#include "config-plugin/qxjsonconfig/internal/APALDeviceIterator.h"
#include "config-plugin/qxjsonlh/Json.h"
#include "foundation/qxerr/Exception.h"
#include "tests/config-plugin/support/DeviceTreeFixture.h"
#include "tests/support/RaisedException.h"

namespace qxtest {

inline constexpr char kInterfaceName[] = "fgen_velmar";

// The generic providers in the board family's order, over the PXI library given (or none).
class ProviderChain {
public:
    explicit ProviderChain(qxqpxi::QPXILibrary* library = nullptr)
        : aliasFactory_(library, "FGEN"), alias_(aliasFactory_), pxi_(library) {
        // The chain receives pointers to members of this object, so they stay valid only while it
        // lives at the same address. The list names its element type because the providers are of
        // different classes and no common type could be deduced.
        for (qxjsonconfig::AttributeProviderInterface* provider :
             std::initializer_list<qxjsonconfig::AttributeProviderInterface*>{
                 &alias_, &isSimulatedAndIsPresent_, &serialNumber_, &uuid_, &pxi_, &debugSession_,
                 &interfacePath_})
            chain_.add(provider);
    }
    qxjsonconfig::AttributeProviderInterface& chain() { return chain_; }

private:
    // Declared before alias_, which is constructed from it.
    qxjsonconfig::PXIAliasFactory aliasFactory_;
    qxjsonconfig::AliasAttributeProvider alias_;
    qxjsonconfig::IsSimulatedAndIsPresentAttributeProvider isSimulatedAndIsPresent_;
    qxjsonconfig::SerialNumberAttributeProvider serialNumber_;
    qxjsonconfig::UUIDAttributeProvider uuid_;
    qxjsonconfig::PXIAttributeProvider pxi_;
    qxjsonconfig::DebugSessionAttributeProvider debugSession_;
    qxjsonconfig::InterfacePathAttributeProvider interfacePath_;
    qxjsonconfig::CompositeAttributeProvider chain_;
};

// Counts the writes of a configuration.
class WriteCounter : public qxjsonconfig::UpdateableInterface {
public:
    void update(const qxjsonconfig::ConfigurationData&) override { ++writes; }
    int writes = 0;
};

// A configuration file in the device tree's temporary folder, with the generic provider chain.
class StoreFixture {
public:
    explicit StoreFixture(qxqpxi::QPXILibrary* library = nullptr)
        : providers_(library), factory_(kInterfaceName) {}

    std::filesystem::path configPath() const { return tree.root() / "qxfgen6634.config"; }
    // Reads by path and not through file_, so a test sees whatever file bears the name now, even
    // after another process replaced it.
    std::string fileText() const { return readFile(configPath()); }
    void writeFileText(const std::string& text) const { writeFile(configPath(), text); }

    qxjsonconfig::LockableFile& file() {
        // The file is opened on first use, which lets a test prepare or damage it beforehand. If
        // the constructor throws, file_ stays null and the next call tries again.
        if (!file_)
            file_ = std::make_unique<qxjsonconfig::LockableFile>(configPath().string(), true);
        return *file_;
    }

    // Opens, merges and saves once; `work` may read and change the data before the configuration closes.
    void open(const std::function<void(qxjsonconfig::Configuration&)>& work = {},
              qxjsonconfig::UpdateableInterface* listener = nullptr) {
        // A new iterator for each opening picks up boards added or removed since the last one. It
        // is declared before the configuration that uses it and so outlives it.
        const std::unique_ptr<qxjsonconfig::DeviceIteratorInterface> iterator(factory_.create());
        qxjsonconfig::Configuration configuration(file(), *iterator, providers_.chain(), listener);
        // Calling an empty std::function would throw, and the default argument is empty.
        // Exceptions from the constructor or from the callback pass through to the caller.
        if (work)
            work(configuration);
    }

    // The persisted and run-time objects of the only entry, or of the entry of that token.
    std::string entryText(qxjsonconfig::Configuration& configuration, int location,
                          const std::string& token = {}) {
        const auto& entries = configuration.data().deviceEntries();
        // Without a token the first entry is taken, so the configuration must hold at least one;
        // with several entries, pass the token to choose.
        const qxjsonconfig::DeviceEntry& entry =
            token.empty() ? *entries.begin()->second : configuration.data().getDeviceEntry(token);
        return qxjsonlh::print(entry.getJSON(location));
    }

    // Together with chain(), this lets a test build a Configuration over a LockableFile of its
    // own, as a forked child does.
    qxjsonconfig::DeviceIteratorFactoryInterface& factory() { return factory_; }
    qxjsonconfig::AttributeProviderInterface& chain() { return providers_.chain(); }

    // Declared before the private members and so destroyed after them: file_ is released while the
    // tree that contains the file still exists.
    DeviceTreeFixture tree;

private:
    ProviderChain providers_;
    qxjsonconfig::internal::APALDeviceIteratorFactoryForBus<qxjsonconfig::internal::APALDeviceIteratorPCI>
        factory_;
    std::unique_ptr<qxjsonconfig::LockableFile> file_;
};

// The token of FixtureBoard's defaults.
inline const std::string kBoardToken = "PCI:VEN_1AB0&DEV_7C2E&SUBSYS_1AB074D1&REV_02/0000:05:00.0";

}  // namespace qxtest
