#pragma once

#include <memory>

#include "miivi/session/SessionInterface.h"

namespace miivi {

// The base of the plug-in session: owns the adapter of its handle and knows its message language.
class Session : public SessionInterface {
public:
    Session(std::unique_ptr<IviWrapperInterface> wrapper, std::int32_t language,
            bool openedFromGraphicalEnvironment)
        : wrapper_(std::move(wrapper)),
          language_(language),
          openedFromGraphicalEnvironment_(openedFromGraphicalEnvironment) {}
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    std::int32_t language() const override { return language_; }
    bool openedFromGraphicalEnvironment() const override { return openedFromGraphicalEnvironment_; }
    IviWrapperInterface* wrapper() const override { return wrapper_.get(); }

private:
    std::unique_ptr<IviWrapperInterface> wrapper_;
    std::int32_t language_;
    bool openedFromGraphicalEnvironment_;
};

}  // namespace miivi
