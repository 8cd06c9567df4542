// Document facades over the attribute container.
#include "impexp/importexport/JSONAttributeFacade.h"

#include <gmock/gmock.h>

#include "impexp/importexport/JSONAttributeContainer.h"
#include "impexp/importexport/JSONAttributeFacadeFactory.h"
#include "tests/impexp/ImpexpTestSupport.h"

namespace impexptest {
namespace {

using impexp::AttributeKey;
using ::testing::HasSubstr;

// Tests that facades made for an attribute key read and write one value kept in the container, not
// a value of their own. The fixture's container and factory are references into one Document, so
// document has to stay declared before them. Tests add an attribute to the container, ask the
// factory for a facade and reach its value through typed, whose dynamic_cast throws std::bad_cast
// when T is not the facade's value type.
struct JSONFacadeFixture : ::testing::Test {
    Document document;
    impexp::JSONAttributeContainer& container = document.container;
    impexp::JSONAttributeFacadeFactory& factory = document.factory;

    template <class T>
    impexp::IviAttributeInterface<T>& typed(
        const boost::shared_ptr<impexp::IviAttributeBaseInterface>& facade) {
        return dynamic_cast<impexp::IviAttributeInterface<T>&>(*facade);
    }
};

TEST_F(JSONFacadeFixture, FacadesOfOneKeyShareTheContainersValue) {
    const AttributeKey key{1150010, "1"};
    container.addAttribute(key, IVI_VAL_STRING, "QXFGEN_ATTR_TEXT");
    const auto writer = factory.create(key);
    const auto reader = factory.create(key);
    // Two calls with one key give distinct objects, so the equal value read below can only have
    // come through the container.
    EXPECT_NE(writer, reader);
    typed<std::string>(writer).setValue("first");
    typed<std::string>(writer).setValue("second");
    EXPECT_EQ(typed<std::string>(reader).getValue(), "second");
    std::string stored;
    container.getViString(key, stored);
    EXPECT_EQ(stored, "second");

    EXPECT_EQ(reader->getKey(), key);
    EXPECT_EQ(reader->getName(), "QXFGEN_ATTR_TEXT");
    EXPECT_EQ(reader->getType(), IVI_VAL_STRING);
    EXPECT_TRUE(reader->wasSetByUser());
}

TEST_F(JSONFacadeFixture, BooleansPassUnchanged) {
    const AttributeKey key{1150011, ""};
    container.addAttribute(key, IVI_VAL_BOOLEAN, "B");
    const auto facade = factory.create(key);
    // 2 is neither VI_TRUE nor VI_FALSE and must come back as 2, not be reduced to 1.
    for (ViBoolean value : {ViBoolean{1}, ViBoolean{0}, ViBoolean{2}}) {
        container.setViBoolean(key, value);
        EXPECT_EQ(typed<ViBoolean>(facade).getValue(), value);
    }
}

TEST_F(JSONFacadeFixture, AKeyTheContainerDoesNotHoldIsAnInvalidAttribute) {
    // The id is held, but only with "0" as the second part of its key, so "1" must still fail.
    container.addAttribute({1150012, "0"}, IVI_VAL_INT32, "I");
    for (const auto& make : std::vector<std::function<void()>>{
             [&] {
                 factory.create({1150012, "1"});
             },
             [&] {
                 // Building the facade directly meets the same refusal as going through the
                 // factory.
                 impexp::JSONAttributeFacade<ViInt32>(container, {1150012, "1"});
             }}) {
        expectInvalidAttribute(make, 1150012);
    }
}

}  // namespace
}  // namespace impexptest
