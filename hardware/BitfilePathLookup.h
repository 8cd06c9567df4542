#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "qxslid/DriverSetupParser.h"

// The FPGA personality (bitfile) of a session: chosen by product code, or named by the DriverSetup keys
// "QXBitfile" (a file in the install's bitfile folder) or "Bitfile" (a file in "/QX ZEDo-6634/").
namespace qxVelmarQXFgenPlugin {

// The product code that runs without a bitfile.
inline constexpr std::uint32_t kProductCodeWithoutBitfile = 123;

// Empty: no bitfile (no FPGA session). Both keys: 0xBFFA40BE. A key's value must be a plain file name
// (no '/', no NUL, not "." or ".."), else 0xBFFA0010 naming the key. An unknown product code without a
// key: 0xBFFA9178.
std::string getBitfilePath(qxslid::DriverSetupParser& parser, std::uint32_t productCode);
std::string chooseBitfilePath(const std::optional<std::string>& bitfile,
                              const std::optional<std::string>& qxBitfile, std::uint32_t productCode);

// The bitfile folder of the install (data root + "/qx-fgen/bitfiles", trailing white space, NULs and
// slashes removed) + "/QX ZEDo-6634/" + the file name.
std::string buildBitfilePath(const std::string& fileName);
std::string bitfileForProductCode(std::uint32_t productCode);

}  // namespace qxVelmarQXFgenPlugin
