/*
 * Gives a device's persisted object a random UUID when it has none yet. The provider checks for
 * the member first, and only then does makeUUID draw 16 bytes from the kernel's random device, set
 * the version and variant bits and format the text. A failed read throws before anything is added
 * to the object.
 */
#include "config-plugin/qxjsonconfig/UUIDAttributeProvider.h"

#include <fcntl.h>
#include <unistd.h>

#include <boost/uuid/entropy_error.hpp>
#include <cerrno>
#include <cstdint>
#include <cstdio>

#include "config-plugin/qxjsonconfig/Keys.h"
#include "config-plugin/qxjsonlh/Json.h"
#include "foundation/qxapal/detail/SystemCalls.h"

namespace qxjsonconfig {
namespace {

using qxVelmarQXFgenPlugin::nQXAPAL000::detail::retryingAfterSignal;

void readRandomBytes(std::uint8_t (&bytes)[16]) {
    const int descriptor = ::open("/dev/urandom", O_RDONLY | O_CLOEXEC);
    if (descriptor == -1)
        throw boost::uuids::entropy_error(errno, "open /dev/urandom");
    std::size_t filled = 0;
    // A read may deliver fewer bytes than asked for, so the loop goes on at the first unfilled
    // byte, and an interrupted read is simply repeated.
    while (filled < sizeof bytes) {
        const ssize_t count = ::read(descriptor, bytes + filled, sizeof bytes - filled);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0) {
            // The error is saved before close, which may overwrite errno. An end of file sets no
            // errno, so it is told as EIO.
            const int error = count < 0 ? errno : EIO;
            retryingAfterSignal([descriptor] { return ::close(descriptor); });
            throw boost::uuids::entropy_error(error, "read");
        }
        filled += static_cast<std::size_t>(count);
    }
    retryingAfterSignal([descriptor] { return ::close(descriptor); });
}

}  // namespace

std::string UUIDAttributeProvider::makeUUID() {
    std::uint8_t bytes[16];
    readRandomBytes(bytes);
    // The high four bits become the version, 4, and the low four stay random: 0xAB gives 0x4B.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);
    // The top two bits become the variant, binary 10: 0xFF gives 0xBF.
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);
    std::string text = "{";
    for (std::size_t i = 0; i < sizeof bytes; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text += '-';
        // Two hex digits and the terminating null.
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02x", bytes[i]);
        text += hex;
    }
    return text + "}";
}

void UUIDAttributeProvider::provide(DeviceIteratorInterface*, ConfigurationData*, cJSON* persisted, cJSON*) {
    if (!qxjsonlh::findObjectItem(persisted, keys::uuid))
        qxjsonlh::addItemToObject(persisted, keys::uuid, qxjsonlh::createString(makeUUID()));
}

}  // namespace qxjsonconfig
