// The default translator over the error-explanation files, registered in every library that translates.
// Reaches every consumer of qx-qxzylate-default as an object file, so that the linker never drops it.
#include "foundation/qxxlator/DefaultTranslator.h"
#include "foundation/qxxlator/Registration.h"

namespace qxzylate {
namespace {

qxxlator::Xlator* createDefault(const char* /*name*/, const char* /*settings*/, qxerr::Status& /*status*/) {
    return qxxlator::defaultXlator();
}

// Never destroyed: a call still running while the process exits may look the translator up.
[[maybe_unused]] const qxxlator::Registration& gDefaultRegistration =
    *new qxxlator::Registration(qxxlator::kDefaultXlatorName, "{}", createDefault);

}  // namespace
}  // namespace qxzylate
