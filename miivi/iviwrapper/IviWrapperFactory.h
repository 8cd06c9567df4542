#pragma once

#include <memory>

#include "miivi/iviwrapper/IviWrapperInterface.h"

namespace miivi {

// Makes adapters for code that needs one for a handle it learns at run time (a seam for tests).
class IviWrapperFactoryInterface {
public:
    virtual ~IviWrapperFactoryInterface() = default;
    virtual std::unique_ptr<IviWrapperInterface> create(ViSession session) const = 0;
};

class IviWrapperFactory : public IviWrapperFactoryInterface {
public:
    std::unique_ptr<IviWrapperInterface> create(ViSession session) const override;
};

}  // namespace miivi
