/*
 * Provides translators with predictable answers and registers them under fixed names. The
 * registrations are namespace-scope objects, so they are made during static initialization, before
 * the tests run. Creating and destroying the working fakes is counted, which lets a test check
 * that translators are released.
 */
#include "tests/foundation/qxxlator/FakeTranslators.h"

#include <string>

#include "foundation/qxerr/json/JsonReader.h"
#include "foundation/qxxlator/Registration.h"

namespace qxxlator::test {
namespace {

FakeCounters gCounters{};

// The answer goes out through the caller's allocator, so the temporary string may end with this
// call.
char* answer(const std::string& text, AllocateText allocate, void* context, qxerr::Status* status) {
    return copyText(text.c_str(), text.size(), allocate, context, status);
}

char* fakeStatic(Xlator*, std::int32_t code, std::uint32_t, AllocateText allocate, void* context,
                 qxerr::Status* status) {
    return answer("Static text of " + std::to_string(code), allocate, context, status);
}

char* defaultStatic(Xlator*, std::int32_t code, std::uint32_t, AllocateText allocate, void* context,
                    qxerr::Status* status) {
    if (code == kDefaultFails) {
        qxerr::Status::setCodeAt(*status, -52006, QXERR_SITE("-52006"));
        return nullptr;
    }
    return answer("Default text of " + std::to_string(code), allocate, context, status);
}

char* fakeDynamic(Xlator*, const char* detail, std::uint32_t, const char*, AllocateText allocate,
                  void* context, qxerr::Status* status) {
    if (qxerr::json::findMember(detail, "fail_dynamic")) {
        qxerr::Status::setCodeAt(*status, -52003, QXERR_SITE("-52003"));
        return nullptr;
    }
    qxerr::json::ValueDescriptor value;
    // A detail without a json1 member gets a well-formed result with empty lists instead of a
    // failure.
    if (!qxerr::json::parseValue(qxerr::json::findMember(detail, "json1"), &value))
        return answer(R"({"dynamic":[],"debug":[]})", allocate, context, status);
    std::string json1(value.length + 1, '\0');
    // Unescaping does not lengthen the text, so the escaped length is enough room; the returned
    // end pointer then gives the real length. An escaped quote, for example, shrinks from two
    // characters to one.
    json1.resize(qxerr::json::unescapeString(value.start, value.length, json1.data()) - json1.data());
    return answer(json1, allocate, context, status);
}

void destroyFake(Xlator* xlator) {
    ++gCounters.destroyed;
    delete xlator;
}

// The description functions are template arguments, so each pair gets its own create function. A
// nullptr argument makes a translator without that description.
template <GetStaticDescFn Static, GetDynamicDescFn Dynamic>
Xlator* createFake(const char*, const char*, qxerr::Status&) {
    ++gCounters.created;
    return new Xlator{kXlatorRecordSize, destroyFake, Static, Dynamic};
}

// Fails before any translator exists, so the counters stay as they were.
Xlator* createBroken(const char*, const char*, qxerr::Status& status) {
    qxerr::Status::setCodeAt(status, -52000, QXERR_SITE("-52000"));
    return nullptr;
}

Registration gFake("fake_xlator", "{}", createFake<fakeStatic, fakeDynamic>);
Registration gStaticOnly("static_only", "{}", createFake<fakeStatic, nullptr>);
Registration gDynamicOnly("dynamic_only", "{}", createFake<nullptr, fakeDynamic>);
Registration gBroken("broken_create", "{}", createBroken);
Registration gDefault("qxxlator_default", "{}", createFake<defaultStatic, nullptr>);

}  // namespace

FakeCounters fakeCounters() {
    return gCounters;
}

}  // namespace qxxlator::test
