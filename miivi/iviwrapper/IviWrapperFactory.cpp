/*
 * Makes a new IviWrapper for a session handle, owned by the caller.
 */
#include "miivi/iviwrapper/IviWrapperFactory.h"

#include "miivi/iviwrapper/IviWrapper.h"

namespace miivi {

std::unique_ptr<IviWrapperInterface> IviWrapperFactory::create(ViSession session) const {
    return std::make_unique<IviWrapper>(session);
}

}  // namespace miivi
