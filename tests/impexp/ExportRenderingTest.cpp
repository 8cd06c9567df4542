// The document writer, the attribute renderer and the time stamp.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>
#include <cmath>
#include <limits>

#include "impexp/importexport/AttributeJSONRenderer.h"
#include "impexp/importexport/ConfigurationBufferRenderer.h"
#include "impexp/importexport/UTCTimeGetter.h"
#include "tests/impexp/ImpexpTestSupport.h"

namespace impexptest {
namespace {

using ::testing::HasSubstr;

// A constant time stamp makes it possible to compare a whole rendered document.
struct FixedClock : impexp::UTCTimeGetterInterface {
    std::string getTime() const override { return "2024-03-05T14:07:09"; }
};

const impexp::SessionInformation kTwoChannelSession("PXI1Slot2", "0,1", "Simulate=1", {{"PXI1Slot2", 30938}},
                                                    1, 1);

// Fills the call's container with the values it was given, as the session's copier would.
class FixedValues : public impexp::ExportableAttributeCopierInterface {
public:
    // Must be set before rendering, because calling an empty std::function throws.
    std::function<void(impexp::JSONAttributeContainerInterface&)> fill;

    void copyExportableAttributes(const impexp::AttributeFacadeFactoryInterface&,
                                  impexp::JSONAttributeContainerInterface& container) const override {
        fill(container);
    }
};

template <class T>
void addValue(impexp::JSONAttributeContainerInterface& container, ViAttr id, const std::string& channel,
              const T& value) {
    const impexp::AttributeKey key{id, channel};
    // The record is added first, under the type code that belongs to T, and the setter for the
    // same T then fills it, so code and value cannot disagree.
    container.addAttribute(key, impexp::IviValueType<T>::code, "ATTR_" + std::to_string(id));
    (container.*impexp::ContainerAccess<T>::set)(key, value);
}

// The document of one export whose "attributes" entity holds what `fill` adds.
std::string renderAttributes(const std::function<void(impexp::JSONAttributeContainerInterface&)>& fill) {
    // The renderer works on these locals while render runs, so they are declared here and outlive
    // the call.
    Document document;
    FixedValues copier;
    copier.fill = fill;
    FixedClock clock;
    impexp::ConfigurationBufferRenderer renderer(kTwoChannelSession, clock);
    return renderer.render(
        {boost::make_shared<impexp::AttributeJSONRenderer>(copier, document.factory, document.container)});
}

// The one "value" member written for a value.
template <class T>
std::string renderedValue(const T& value) {
    const std::string text = renderAttributes(
        [&](impexp::JSONAttributeContainerInterface& c) { addValue(c, 1250102, "0", value); });
    // The search text is nine characters long, which is the offset added below. "value" is the
    // last member of an element, so the rest of its line is the value without a comma: from
    // "value": 5 the result is 5.
    const auto start = text.find(R"("value": )");
    // Reached when the renderer leaves the value out, so such a case shows up as a readable
    // mismatch.
    if (start == std::string::npos)
        return "<none>";
    return text.substr(start + 9, text.find('\n', start) - start - 9);
}

TEST(ConfigurationBufferRenderer, WritesTheDescriptionAndEmptyEntitiesWithThreeSpaceIndents) {
    FixedClock clock;
    impexp::ConfigurationBufferRenderer renderer(kTwoChannelSession, clock);
    Document document;
    FixedValues nothing;
    nothing.fill = [](auto&) {};
    const std::string text = renderer.render(
        {boost::make_shared<impexp::AttributeJSONRenderer>(nothing, document.factory, document.container)});
    // Compares the entire text, so member order, spacing and the absence of a final newline all
    // count. An entity without elements stays on one line as [].
    EXPECT_EQ(text, R"({
   "formatVersion": 1,
   "oldestCompatibleFormatVersion": 1,
   "timeStamp": "2024-03-05T14:07:09",
   "session": {
      "resourceName": "PXI1Slot2",
      "channels": "0,1",
      "optionString": "Simulate=1"
   },
   "generatedBy": {
      "name": "libqx6634qxfgenplugin.so.23.0.0",
      "version": "23.0.0f172"
   },
   "devices": [
      {
         "alias": "PXI1Slot2",
         "modelNumber": 30938
      }
   ],
   "attributes": []
})");
}

// The first element is session-wide and keeps its empty channel as a member instead of dropping
// it.
TEST(AttributeJSONRenderer, WritesOneElementPerValueInContainerOrder) {
    const std::string text = renderAttributes([](impexp::JSONAttributeContainerInterface& c) {
        addValue(c, 1250001, "", ViInt32{2});
        addValue(c, 1250102, "1", ViReal64{1.5});
    });
    EXPECT_THAT(text, HasSubstr(R"("attributes": [
      {
         "id": 1250001,
         "name": "ATTR_1250001",
         "channel": "",
         "value": 2
      },
      {
         "id": 1250102,
         "name": "ATTR_1250102",
         "channel": "1",
         "value": 1.5
      }
   ])"));
}

// Whole reals keep a fraction or an exponent, which sets them apart from integers in the document:
// 5.0 stays 5.0, and 1e20 is spelled out with .0 while 1e21 switches to an exponent. Negative zero
// keeps its sign.
TEST(AttributeJSONRenderer, WritesEachTypeInItsJSONForm) {
    EXPECT_EQ(renderedValue(ViInt32{5}), "5");
    EXPECT_EQ(renderedValue(ViInt32{std::numeric_limits<ViInt32>::min()}), "-2147483648");
    // This is -2^40, which does not fit 32 bits, so a narrowing on the way would show.
    EXPECT_EQ(renderedValue(ViInt64{-(1LL << 40)}), "-1099511627776");
    // All bits set must come out as the unsigned 4294967295, not as -1.
    EXPECT_EQ(renderedValue(ViSession{0xFFFFFFFFu}), "4294967295");
    // Any nonzero boolean is written as true, not only 1.
    EXPECT_EQ(renderedValue(ViBoolean{2}), "true");
    EXPECT_EQ(renderedValue(ViBoolean{0}), "false");
    for (const auto& [value, written] :
         std::vector<std::pair<double, std::string>>{{5.0, "5.0"},
                                                     {0.1, "0.1"},
                                                     {1e-7, "1e-7"},
                                                     {1e21, "1e21"},
                                                     {1e20, "100000000000000000000.0"},
                                                     {-0.0, "-0.0"},
                                                     {12.375, "12.375"}}) {
        EXPECT_EQ(renderedValue(value), written) << value;
    }
    // Control characters are escaped, those without a short form as four hex digits, while the
    // slash is written as it is.
    EXPECT_EQ(renderedValue(std::string("q\"b\\n\nc\x1F/")), R"("q\"b\\n\nc\u001F/")");
    // The length 5 is given so that the NUL is part of the string; the written text ends in front
    // of it.
    EXPECT_EQ(renderedValue(std::string("ab\0cd", 5)), R"("ab")");
}

// An address is meaningless outside its process. Its element is left out entirely, and the element
// after it must still be written.
TEST(AttributeJSONRenderer, LeavesOutValuesWithoutJSONForm) {
    int target = 0;
    const std::string text = renderAttributes([&](impexp::JSONAttributeContainerInterface& c) {
        addValue(c, 1150001, "", ViAddr{&target});
        addValue(c, 1250001, "", ViInt32{1});
    });
    EXPECT_THAT(text, ::testing::Not(HasSubstr("1150001")));
    EXPECT_THAT(text, HasSubstr(R"("id": 1250001)"));
}

// JSON has no notation for NaN or infinity, so rendering fails instead of writing a document that
// cannot be read back. The error carries id and channel so that the user can find the setting.
TEST(AttributeJSONRenderer, RefusesANonFiniteRealNamingAttributeAndChannel) {
    for (double value : {std::nan(""), std::numeric_limits<double>::infinity()}) {
        const qxerr::Exception error = thrownBy([&] {
            renderAttributes(
                [&](impexp::JSONAttributeContainerInterface& c) { addValue(c, 1250102, "1", value); });
        });
        EXPECT_EQ(error.code(), static_cast<ViStatus>(0xBFFA0010));
        EXPECT_THAT(detailOf(error), HasSubstr(R"("usage":"kUsageTypeAttributeId","value":1250102)"));
        EXPECT_THAT(detailOf(error), HasSubstr(R"("usage":"kUsageTypeChannelName","value":"1")"));
    }
}

TEST(UTCTimeGetter, FormatsWholeSecondsInUTC) {
    EXPECT_EQ(impexp::UTCTimeGetter::format(0), "1970-01-01T00:00:00");
    // 1709647629 is 19787 full days, which end at 2024-03-05, plus 50829 seconds, which are 14
    // hours, 7 minutes and 9 seconds.
    EXPECT_EQ(impexp::UTCTimeGetter::format(1709647629), "2024-03-05T14:07:09");
    // The real clock gives a different time on each run, so only the shape is checked.
    EXPECT_THAT(impexp::UTCTimeGetter().getTime(),
                ::testing::MatchesRegex("[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}"));
}

}  // namespace
}  // namespace impexptest
