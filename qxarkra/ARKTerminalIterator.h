#pragma once

#include <cstdint>
#include <optional>

#include "qxarkra/TopographyInfoRegistration.h"
#include "qxarkra/qxroco/RoutingAdaptorSessionInterface.h"

namespace qxVelmarQXFgenPlugin {
class iInterfaceProxy_routing;
}

namespace qxark {

// The floating flag of a reset type: 0 for exactly "default", 1 for exactly "floating", none otherwise.
std::optional<std::uint32_t> floatingFlagOf(const char* resetType);

// Walks a topography's terminals in table order and resets them through a routing device. Reads and
// resets after the end set -50003 (qxpalerr_badSelector), give null, false or 0 and send nothing.
//
// Owns nothing: the topography and the device (the session's) outlive it. Threads: one at a time.
class ARKTerminalIterator final : public qxroco::TerminalIteratorInterface {
public:
    ARKTerminalIterator(const TopographyInfo& topography,
                        qxVelmarQXFgenPlugin::iInterfaceProxy_routing& device);

    void next(qxerr::Status& status) override;
    bool isEnd() const override;
    const char* getStringAttribute(const char* name, qxerr::Status& status) const override;
    bool getBoolAttribute(const char* name, qxerr::Status& status) const override;
    std::uint32_t getU32Attribute(const char* name, qxerr::Status& status) const override;
    void resetTerminal(const char* resetType, qxerr::Status& status) override;

private:
    // The current terminal; null (with -50003 in the status) after the end.
    const TerminalInfo* current(qxerr::Status& status) const;

    const TopographyInfo& topography_;
    qxVelmarQXFgenPlugin::iInterfaceProxy_routing& device_;
    std::uint64_t index_ = 0;
};

}  // namespace qxark
