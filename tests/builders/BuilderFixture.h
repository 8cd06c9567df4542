#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <utility>

#include "foundation/qxerr/Exception.h"
#include "frameworks/atat/ranges/Range.h"
#include "frameworks/midt/attributes/DependencyAttribute.h"
#include "frameworks/midt/dependency/Dependency.h"
#include "frameworks/midt/dependency/DependencyEnabled.h"
#include "frameworks/midt/nodes/IntermediateNode.h"
#include "tests/frameworks/midt/TreeProbes.h"
#include "tests/frameworks/support/ErrorDetail.h"
#include "tests/support/RaisedException.h"
#include "tests/support/StatusCodes.h"

// Small trees for the builder tests: a verification root, a registry and attributes with null policies.
namespace qxVelmarQXFgenPlugin::test {

constexpr char kInvalidValueConstant[] = "(((-2147483647L-1) + 0x3FFA0000L) + 0x10)";
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Takes every value as it is, so that values the sessions' ranges refuse (NaN) still reach a builder.
template <typename T>
class PassThroughRange : public atat::Range<T> {
public:
    T coerce(const T& value) const override { return value; }
    bool equal(const T& a, const T& b) const override { return a == b; }

    static PassThroughRange& shared() {
        static PassThroughRange range;
        return range;
    }
};

// An attribute of the fixture's registry; `channel` null for a device-wide one.
template <typename T>
class FixtureAttribute : public midt::DependencyAttribute<T> {
public:
    FixtureAttribute(atat::AttributeRegistry& registry, std::uint32_t id, const char* channel,
                     const T& initial)
        : midt::DependencyAttribute<T>(id, channel, registry, initial, &PassThroughRange<T>::shared(),
                                       nullptr, nullptr) {}

    void set(const T& value) { this->recruitErrorInfo().apiSet(value); }
};

// What a refused call raised: code 0 and empty texts when it raised nothing.
struct Refusal {
    std::int32_t code = 0;
    std::string constant;
    std::string entries;
};

template <typename Body>
Refusal refusalOf(Body&& body) {
    return qxtest::readRaised(std::forward<Body>(body),
                              [](const qxerr::Exception& error) {
                                  return Refusal{error.code(), qxtest::errorConstantOf(error.status()),
                                                 qxtest::orderedDataOf(error.status())};
                              })
        .value_or(Refusal{});
}

inline std::string uint32Entry(const char* usage, std::uint32_t value) {
    return std::string(R"({"type":"usage","usage":")") + usage + R"(","value":)" + std::to_string(value) +
           R"(,"value_type":"uint32_t"})";
}

// The entries that name an attribute: its identifier and, for a channel attribute, the channel.
inline std::string attributeEntries(std::uint32_t id, const char* channel) {
    std::string entries = uint32Entry("kUsageTypeAttributeIdentifier", id);
    if (channel)
        entries += std::string(R"(,{"type":"usage","usage":"kUsageTypeChannelName","value":")") + channel +
                   R"(","value_type":"string"})";
    return entries;
}

struct DoubleCase {
    double value;
    bool accepted;
};

class BuilderFixture : public ::testing::Test {
protected:
    Refusal resolveTree() {
        return refusalOf([&] { tree.resolve(); });
    }

    // Sets each value in turn and resolves: an accepted value reaches `output` unchanged; a refused one
    // raises 0xBFFA0010 and leaves the last accepted value (at first 0) there.
    void expectOnlyAcceptedValuesPass(FixtureAttribute<double>& attribute,
                                      midt::IntermediateNode<double>& output,
                                      std::initializer_list<DoubleCase> cases) {
        double lastAccepted = 0.0;
        for (const DoubleCase& c : cases) {
            attribute.set(c.value);
            EXPECT_EQ(resolveTree().code, c.accepted ? 0 : qxtest::kIviInvalidValue) << c.value;
            if (c.accepted)
                lastAccepted = c.value;
            EXPECT_EQ(output.getCoerced(), lastAccepted) << c.value;
        }
    }

    midt::Dependency tree{"Channel data verification root node."};
    midt::test::SessionRegistry registry;
    // Stands for a builder when a test takes accessors of its own.
    midt::DependencyEnabled probe{"probe"};
};

}  // namespace qxVelmarQXFgenPlugin::test
