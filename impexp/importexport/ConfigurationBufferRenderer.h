#pragma once

#include <boost/noncopyable.hpp>

#include "impexp/importexport/ConfigurationBufferRendererInterface.h"
#include "impexp/importexport/SessionInformation.h"
#include "impexp/importexport/UTCTimeGetterInterface.h"

namespace impexp {

// The document writer of a session: the versions, the time stamp, the session, the generating library
// and the boards, then the entities. The description and the clock are not owned and must outlive it.
// A failing entity discards the partly written text.
class ConfigurationBufferRenderer : public ConfigurationBufferRendererInterface, private boost::noncopyable {
public:
    ConfigurationBufferRenderer(const SessionInformation& session, const UTCTimeGetterInterface& clock)
        : session_(&session), clock_(&clock) {}

    // The text without a final newline or NUL.
    std::string render(const EntityRendererList& renderers) override;

private:
    void renderHeader(WriterHelper& writer) const;

    const SessionInformation* session_;
    const UTCTimeGetterInterface* clock_;
};

}  // namespace impexp
