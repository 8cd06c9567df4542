// The driver's Lua translator, registered under the library's translator name. Reaches every consumer
// of qx-qxzylate as an object file, so that the linker never drops the registration.
#include "foundation/identity/DeliverableIdentity.h"
#include "foundation/qxxlator/Registration.h"
#include "foundation/qxzylate/ZylatorTranslator.h"

namespace qxzylate {
namespace {

// Never destroyed: a call still running while the process exits may look the translator up.
[[maybe_unused]] const qxxlator::Registration& gZylatorRegistration =
    *new qxxlator::Registration(qx::identity::kTranslatorName, kZylatorSettings, createZylator);

}  // namespace
}  // namespace qxzylate
