/*
 * Prints a failed check as an unprefixed headline and a prefixed condition, then aborts through
 * the break hook.
 */
#include "foundation/qxtrace/AssertionReport.h"

#include "foundation/identity/DeliverableIdentity.h"
#include "foundation/qxtrace/Sdbg.h"

namespace qxVelmarQXFgenPlugin::nQXAPAL000 {

void reportAssertion(const char* file, std::int32_t line, const char* condition) {
    qxsdbg::print("[%s|%s|%d] !!ASSERT!!\n", qx::identity::kComponentName, file, static_cast<int>(line));
    const qxsdbg::LineContext context{file, line, "\n"};
    // Passed through "%s" because the condition's source text may contain a percent sign, as in a
    // % b.
    qxsdbg::printLine(context, "%s", condition);
    qxsdbg::breakHook(context, condition);
}

}  // namespace qxVelmarQXFgenPlugin::nQXAPAL000
