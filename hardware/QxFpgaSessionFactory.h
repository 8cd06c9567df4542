#pragma once

#include <cstdint>
#include <string>

// Open, download and close of a board's FPGA session through the FPGA interface library. Handle 0 means
// no session: download and close then do nothing.
namespace qxVelmarQXFgenPlugin {

// Opens without downloading; the library's negative status is raised as the error code.
std::uint32_t openFpgaSession(const std::string& resourceName, const std::string& bitfilePath);
void downloadFpgaImage(std::uint32_t session);
// The close's result is not checked: it runs from clean-up guards.
void closeFpgaSession(std::uint32_t session);

}  // namespace qxVelmarQXFgenPlugin
