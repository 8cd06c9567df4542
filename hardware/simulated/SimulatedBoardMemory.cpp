/*
 * User data lives in a byte vector whose length is the stored size, while registers and EEPROM
 * bytes sit in sparse maps where a missing key reads as zero. Both EEPROM transfers pass one range
 * test before the first byte moves, so a refused transfer leaves the map and the caller's buffer
 * as they were.
 */
#include "hardware/simulated/SimulatedBoardMemory.h"

#include <algorithm>
#include <cstring>

namespace qxVelmarQXFgenPlugin {

SimulatedBoardMemory::SimulatedBoardMemory(std::uint32_t channelCount) : frontEnds_(channelCount) {}

bool SimulatedBoardMemory::writeUserData(const void* data, std::uint32_t size) {
    if (size > kNonvolatileAreaBytes)
        return false;
    const auto* bytes = static_cast<const std::byte*>(data);
    // Replaces the whole area, so a shorter write also shrinks it and a write of size 0 empties
    // it.
    userData_.assign(bytes, bytes + size);
    return true;
}

std::uint32_t SimulatedBoardMemory::readUserData(void* buffer, std::uint32_t size) const {
    const std::uint32_t count = std::min(size, userDataSize());
    if (count != 0)
        std::memcpy(buffer, userData_.data(), count);
    return count;
}

std::uint32_t SimulatedBoardMemory::readRegister(std::uint32_t address) const {
    const auto found = registers_.find(address);
    return found == registers_.end() ? 0 : found->second;
}

namespace {

bool withinEeprom(std::uint32_t address, std::uint32_t size) {
    // The sum is taken in 64 bits: address 0xFFFFFFFF with size 2 gives 0x100000001, where a
    // 32-bit sum would wrap to 1.
    return std::uint64_t{address} + size <= kSimulatedEepromBytes;
}

}  // namespace

bool SimulatedBoardMemory::readEeprom(std::uint32_t address, void* buffer, std::uint32_t size) const {
    if (!withinEeprom(address, size))
        return false;
    auto* bytes = static_cast<std::byte*>(buffer);
    for (std::uint32_t k = 0; k < size; ++k) {
        const auto found = eeprom_.find(std::uint64_t{address} + k);
        bytes[k] = found == eeprom_.end() ? std::byte{0} : found->second;
    }
    return true;
}

bool SimulatedBoardMemory::writeEeprom(std::uint32_t address, const void* data, std::uint32_t size) {
    if (!withinEeprom(address, size))
        return false;
    const auto* bytes = static_cast<const std::byte*>(data);
    for (std::uint32_t k = 0; k < size; ++k)
        eeprom_[std::uint64_t{address} + k] = bytes[k];
    return true;
}

}  // namespace qxVelmarQXFgenPlugin
