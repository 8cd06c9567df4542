// The process's framework: its first creation fails, so this suite runs in a process of its own.
#include <gtest/gtest.h>

#include "foundation/sysapicpp/HResultException.h"
#include "iviPlugin/session/SystemAPIHelper.h"
#include "platform/qxsysapi/testing/QxSysApiTesting.h"

namespace qxVelmarQXFgenPlugin {
namespace {

namespace sysapi = qxsysapi::testing;

TEST(FrameworkCreation, AFailedCreationKeepsNothingAndTheNextLookupTriesAgain) {
    sysapi::reset();
    sysapi::injectFailure(sysapi::Interface::kEntryPoint, sysapi::kInstantiateFramework2, E_FAIL, {}, 1);
    EXPECT_THROW(SystemAPIHelper::getFramework(), sysapicpp::HResultException);
    sysapicpp::DeviceFrameworkHandle& framework = SystemAPIHelper::getFramework();
    EXPECT_EQ(&framework, &SystemAPIHelper::getFramework());
    EXPECT_EQ(sysapi::callCount(sysapi::Interface::kEntryPoint, sysapi::kInstantiateFramework2), 2u);
    sysapi::reset();
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin
