#pragma once

#include <memory>
#include <mutex>

#include "foundation/qxapal/CqxCS.h"
#include "foundation/sysapicpp/Expert.h"
#include "foundation/sysapicpp/NotificationHandler.h"

namespace sysapicpp {

// Answers the identity from the constants of Info and remembers the locale; builds the real expert E
// (constructed with the notification handler) on the first operation that needs it. A creation that
// fails leaves none, so the next operation tries again; its failure is translated by
// Info::translateCreationFailure(localeId, text) (as Expert::translateCurrentException, in the language of
// the locale), never by trying the creation once more.
//
// Threads: any thread. The creation lock makes creation happen once and orders it with setLocale; the
// forwarded operation runs after the lock is released, under the real expert's own locks.
template <class E, class Info>
class DelayedExpert : public Expert {
public:
    // The handler is not owned; it must outlive the real expert.
    explicit DelayedExpert(NotificationHandler& handler) : handler_(&handler) {}
    DelayedExpert(const DelayedExpert&) = delete;
    DelayedExpert& operator=(const DelayedExpert&) = delete;

    void getClassId(GUID& classId) override { classId = Info::kClassId; }
    std::string getDisplayName() override { return Info::kDisplayName; }
    std::string getVersion() override { return Info::kVersion; }
    std::string getName() override { return Info::kName; }

    void setLocale(std::uint32_t localeId) override {
        const std::lock_guard<CodeMart::CqxCS> guard(creationLock_);
        if (expert_)
            expert_->setLocale(localeId);
        localeId_ = localeId;
    }

#define SYSAPICPP_DELAYED_FORWARD(result, name, parameters, arguments) \
    result name parameters override {                                  \
        return expert().name arguments;                                \
    }
    SYSAPICPP_EXPERT_ITEM_OPERATIONS(SYSAPICPP_DELAYED_FORWARD)
#undef SYSAPICPP_DELAYED_FORWARD

    bool hasExpert() {
        const std::lock_guard<CodeMart::CqxCS> guard(creationLock_);
        return static_cast<bool>(expert_);
    }

    // Only inside an exception handler: the translation of the real expert, or Info's when there is none.
    HRESULT translateFailure(std::string* text) {
        std::uint32_t localeId = 0;
        Expert* made = nullptr;
        {
            const std::lock_guard<CodeMart::CqxCS> guard(creationLock_);
            made = expert_.get();
            localeId = localeId_;
        }
        return made ? made->translateCurrentException(text) : Info::translateCreationFailure(localeId, text);
    }

protected:
    virtual std::unique_ptr<Expert> createExpert(NotificationHandler& handler) {
        return std::make_unique<E>(handler);
    }

private:
    Expert& expert() {
        const std::lock_guard<CodeMart::CqxCS> guard(creationLock_);
        if (!expert_) {
            expert_ = createExpert(*handler_);
            expert_->setLocale(localeId_);
        }
        return *expert_;
    }

    NotificationHandler* handler_;
    std::uint32_t localeId_ = 0;
    CodeMart::CqxCS creationLock_;
    std::unique_ptr<Expert> expert_;
};

}  // namespace sysapicpp
