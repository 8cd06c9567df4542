#pragma once

#include <cstdint>

// Translators registered by the tests of the translation session and the formatter:
//   "fake_xlator"      static: "Static text of <code>"; dynamic: the detail's "json1" string member
//                      (an empty json1 result without one); a detail with "fail_dynamic" fails (-52003)
//   "static_only"      the static description alone
//   "dynamic_only"     the dynamic description alone
//   "broken_create"    creation fails (-52000)
//   "qxxlator_default" static: "Default text of <code>"; fails (-52006) for the code kDefaultFails
namespace qxxlator::test {

inline constexpr std::int32_t kDefaultFails = -999;

struct FakeCounters {
    int created;
    int destroyed;
};

FakeCounters fakeCounters();

}  // namespace qxxlator::test
