/*
 * Finds out what a resource name and option string mean by letting the engine interpret them. The
 * name is resolved first, a temporary session is then opened with the resolved option string, and
 * the simulate flag and DriverSetup text are read back from it.
 */
#include "qxslid/OptionStringInformation.h"

#include "foundation/qxerr/Exception.h"
#include "miivi/attributes/AttributeAccess.h"
#include "miivi/attributes/ScopedIviDispose.h"
#include "miivi/iviwrapper/ResourceName.h"
#include "qxslid/DriverSetupParser.h"

namespace miivi {
namespace {

// The engine hands out at most this many characters of a DriverSetup value.
constexpr std::size_t kEngineDriverSetupLength = 511;

// A DriverSetup text the engine may have cut, completed from the caller's option string.
std::string completedDriverSetup(const std::string& fromEngine, const char* callersOptions) {
    // A shorter text cannot have been cut, so only one of exactly 511 characters is compared with
    // the caller's options.
    if (fromEngine.size() != kEngineDriverSetupLength)
        return fromEngine;
    std::string extracted;
    qxerr::Status status;
    qxslid::DriverSetupParser().extractDriverSetup(callersOptions, extracted, status);
    if (status.isError())
        qxerr::throwStatus(status);
    // The caller's text wins only as a continuation of the engine's: 600 characters whose first
    // 511 match replace it. With no DriverSetup item, extracted stays empty and the engine's text
    // is kept.
    const bool longer = extracted.size() > fromEngine.size() && extracted.starts_with(fromEngine);
    return longer ? extracted : fromEngine;
}

}  // namespace

OptionStringInformation::OptionStringInformation(const char* resourceName, const char* optionString,
                                                 const IviWrapperFactoryInterface& factory,
                                                 const char* specificPrefix) {
    const std::unique_ptr<IviWrapperInterface> engine = factory.create(VI_NULL);
    ResolvedResource resolved = getInfoFromResourceName(resourceName, optionString, *engine);
    resourceName_ = std::move(resolved.resourceName);
    optionString_ = std::move(resolved.optionString);
    isLogicalName_ = resolved.isLogicalName;

    ViSession temporary = VI_NULL;
    engine->SpecificDriverNew(specificPrefix, optionString_.c_str(), &temporary, false);
    const std::unique_ptr<IviWrapperInterface> session = factory.create(temporary);
    // Declared after session, so it is destroyed first, while the wrapper still exists; it also
    // covers an exception from the reads below.
    const ScopedIviDispose dispose(*session);
    simulate_ = session->Simulating() == VI_TRUE;
    std::string driverSetup;
    getAttributeString(*session, "", IVI_ATTR_DRIVER_SETUP, 0, driverSetup);
    driverSetup_ = completedDriverSetup(driverSetup, optionString);
}

}  // namespace miivi
