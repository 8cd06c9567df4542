// The translators the driver registers when it is loaded.
#include <gtest/gtest.h>

#include "foundation/qxxlator/Registration.h"

namespace qxslid {
namespace {

// Looks up two translator registrations by name and checks their settings text.
TEST(TranslatorRegistration, TheDriversAndTheDefaultTranslatorAreRegistered) {
    const qxxlator::Registration* driver = qxxlator::Registration::find("zylator_qxFgen");
    // Ends the test on a missing registration, since the pointer is dereferenced next.
    ASSERT_NE(driver, nullptr);
    // Compared as text, not as JSON, so key order and spacing count; the two literals join into
    // one string.
    EXPECT_STREQ(
        driver->settings,
        R"({"qxxlatorlua_xlator":"zylator","qxxlatorlua_settings":{"driverName":"qxFgen",)"
        R"("qxSharedErrorsDir":"$_qxShared32Dir/errors","MIErrorsDir":"$_qxShared32Dir/mierrors"}})");
    const qxxlator::Registration* fallback = qxxlator::Registration::find("qxxlator_default");
    ASSERT_NE(fallback, nullptr);
    EXPECT_STREQ(fallback->settings, "{}");
}

}  // namespace
}  // namespace qxslid
