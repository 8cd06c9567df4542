/*
 * Fills the description from a session that already exists: the name is resolved and the simulate
 * flag and DriverSetup text read through its wrapper, while a null option string becomes empty.
 */
#include "qxslid/OptionInfoFromIVI.h"

#include "miivi/iviwrapper/ResourceName.h"

namespace qxVelmarQXFgenPlugin {

OptionInfoFromIVI::OptionInfoFromIVI(const char* resourceName, const char* optionString,
                                     miivi::IviWrapperInterface& wrapper)
    : resourceName_(miivi::resolveResourceName(resourceName, wrapper)),
      optionString_(optionString ? optionString : ""),
      simulate_(wrapper.Simulating() == VI_TRUE) {
    wrapper.GetAttributeViString(VI_NULL, IVI_ATTR_DRIVER_SETUP, 0, sizeof driverSetup_, driverSetup_, false);
}

}  // namespace qxVelmarQXFgenPlugin
