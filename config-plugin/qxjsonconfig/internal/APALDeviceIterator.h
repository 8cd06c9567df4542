#pragma once

#include <string>

#include "config-plugin/qxapal/protons/tDeviceInterfaceIterator.h"
#include "config-plugin/qxjsonconfig/DeviceIteratorInterface.h"

namespace qxjsonconfig::internal {

// The boards of one device-interface name, over the kernel driver's device-interface tree. Property and
// enumeration failures raise the platform status as qxerr::Exception. Not copyable; one opening at a time.
class APALDeviceIterator : public DeviceIteratorInterface {
public:
    explicit APALDeviceIterator(const char* interfaceName);
    APALDeviceIterator(const APALDeviceIterator&) = delete;
    APALDeviceIterator& operator=(const APALDeviceIterator&) = delete;

    // The whole file without its last byte.
    void getBusPropertyString(const char* name, std::string& value) override;
    // The raw bytes in host order; a file of fewer than 4 bytes leaves the rest zero.
    void getBusPropertyUInt32(const char* name, std::uint32_t& value) override;
    void getDevicePropertyString(const char* name, std::string& value) override;
    void getDevicePropertyUInt32(const char* name, std::uint32_t& value) override;
    std::string getInterfacePath() override;
    std::string getDriverName() override;
    void next() override;
    bool atEnd() override;

protected:
    const qx6634_sae::nQXAPAL000::tDeviceInterfaceIterator& enumeration() const { return enumeration_; }

private:
    qx6634_sae::nQXAPAL000::tDeviceInterfaceIterator enumeration_;
};

// PCI:VEN_vvvv&DEV_dddd&SUBSYS_ssssiiii&REV_rr/ followed by the bus property "pciSlotPath" without its last
// byte.
struct APALPersistentTokenPCI {
    static std::string make(const qx6634_sae::nQXAPAL000::tDeviceInterfaceIterator& enumeration);
};

template <typename Token>
class APALDeviceIteratorWithBusToken final : public APALDeviceIterator {
public:
    using APALDeviceIterator::APALDeviceIterator;
    std::string getPersistentToken() override { return Token::make(enumeration()); }
};

using APALDeviceIteratorPCI = APALDeviceIteratorWithBusToken<APALPersistentTokenPCI>;

// Iterators of one device-interface name, which must outlive the factory.
template <typename Iterator>
class APALDeviceIteratorFactoryForBus final : public DeviceIteratorFactoryInterface {
public:
    explicit APALDeviceIteratorFactoryForBus(const char* interfaceName) : interfaceName_(interfaceName) {}
    APALDeviceIteratorFactoryForBus(const APALDeviceIteratorFactoryForBus&) = delete;
    APALDeviceIteratorFactoryForBus& operator=(const APALDeviceIteratorFactoryForBus&) = delete;

    DeviceIteratorInterface* create() override { return new Iterator(interfaceName_); }

private:
    const char* interfaceName_;
};

}  // namespace qxjsonconfig::internal
