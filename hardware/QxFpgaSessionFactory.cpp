/*
 * Wraps the FPGA library's C calls so that a failed open or download becomes an exception carrying
 * the library's status. The handle returned by the open is what download and close take, and the
 * caller owns it until it closes it.
 */
#include "hardware/QxFpgaSessionFactory.h"

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"
#include "platform/qxfpga/QxFpga.h"

namespace qxVelmarQXFgenPlugin {
namespace {

constexpr std::uint32_t kOpenAttribute = 0x80000000u;
constexpr std::uint32_t kCloseAttribute = 1;

}  // namespace

std::uint32_t openFpgaSession(const std::string& resourceName, const std::string& bitfilePath) {
    QxFpga_Session session = 0;
    const QxFpga_Status fpgaStatus =
        QxFpgaDll_Open(bitfilePath.c_str(), nullptr, resourceName.c_str(), kOpenAttribute, &session);
    // Only negative values count as failures; a positive status, a warning, still yields the
    // session.
    if (fpgaStatus < 0)
        QXERR_THROW_FORWARDED(fpgaStatus, qxerr::forwarded::fpgaStatus, [](qxerr::ElaborationBuilder& b) {
            b.addComment("failed to open FPGA session");
        });
    return session;
}

void downloadFpgaImage(std::uint32_t session) {
    // A board without a bitfile has no session, so callers need not test for that case themselves.
    if (session == 0)
        return;
    const QxFpga_Status fpgaStatus = QxFpgaDll_Download(session);
    if (fpgaStatus < 0)
        QXERR_THROW_FORWARDED(fpgaStatus, qxerr::forwarded::fpgaStatus, [](qxerr::ElaborationBuilder& b) {
            b.addComment("failed to download fpga image.");
        });
}

void closeFpgaSession(std::uint32_t session) {
    if (session != 0)
        QxFpgaDll_Close(session, kCloseAttribute);
}

}  // namespace qxVelmarQXFgenPlugin
