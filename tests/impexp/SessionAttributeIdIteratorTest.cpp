// The walk over a session's attribute ids with the export filter.
#include "impexp/importexport/SessionAttributeIdIterator.h"

#include <gmock/gmock.h>

#include "tests/impexp/ImpexpTestSupport.h"

namespace impexptest {
namespace {

using impexp::SessionAttributeIdIterator;
using ::testing::ElementsAre;

// Checks which attribute ids SessionAttributeIdIterator yields for a session and how its positions
// advance. The walk helper collects the ids from begin to end of one wrapper, and the tests
// compare them with attributes they add from kFirstAttr upwards, or with nothing once the engine
// attributes are hidden. A session can also yield ids the tests did not add, so the first test
// picks out those from IVI_SPECIFIC_PUBLIC_ATTR_BASE upwards before it compares an exact list.
std::vector<ViAttr> walk(miivi::IviWrapperInterface& wrapper) {
    std::vector<ViAttr> ids;
    for (auto it = SessionAttributeIdIterator::begin(wrapper); it != SessionAttributeIdIterator::end(wrapper);
         ++it)
        ids.push_back(*it);
    return ids;
}

TEST(SessionAttributeIdIterator, YieldsOnlyAttributesTheUserCanReadBackAndWrite) {
    ChannelSession session;
    // The index is the offset from kFirstAttr. Only offsets 0 (no flags) and 6
    // (IVI_VAL_NEVER_CACHE) may be yielded.
    const IviAttrFlags flagsInOrder[] = {0,
                                         IVI_VAL_NOT_SUPPORTED,
                                         IVI_VAL_NOT_READABLE,
                                         IVI_VAL_NOT_WRITABLE,
                                         IVI_VAL_NOT_USER_READABLE,
                                         IVI_VAL_NOT_USER_WRITABLE,
                                         IVI_VAL_NEVER_CACHE};
    for (ViAttr i = 0; i < std::size(flagsInOrder); ++i)
        addEngineAttribute<ViInt32>(session.wrapper, kFirstAttr + i, 0, flagsInOrder[i]);

    const std::vector<ViAttr> ids = walk(session.wrapper);
    std::vector<ViAttr> driverIds;
    for (ViAttr id : ids) {
        if (id >= IVI_SPECIFIC_PUBLIC_ATTR_BASE)
            driverIds.push_back(id);
        EXPECT_EQ(Ivi_AttributeIsAvailable(session.vi, id), VI_TRUE) << id;
        IviAttrFlags flags = 0;
        ASSERT_EQ(Ivi_GetAttributeFlags(session.vi, id, &flags), VI_SUCCESS);
        EXPECT_EQ(flags & 0x1E, 0) << id;
        // Ids 1050002 to 1050007 and 1050021 must not be yielded, whatever their flags.
        EXPECT_TRUE(id < 1050002 || (id > 1050007 && id != 1050021)) << id;
    }
    EXPECT_THAT(driverIds, ElementsAre(kFirstAttr, kFirstAttr + 6));
}

TEST(SessionAttributeIdIterator, PostfixAdvanceAnswersThePositionItLeft) {
    ChannelSession session;
    addEngineAttribute<ViInt32>(session.wrapper, kFirstAttr, 0);
    addEngineAttribute<ViInt32>(session.wrapper, kFirstAttr + 1, 0);
    auto it = SessionAttributeIdIterator::begin(session.wrapper);
    // Passes over ids that come earlier; this relies on kFirstAttr being yielded.
    while (*it != kFirstAttr)
        ++it;
    const auto left = it++;
    EXPECT_EQ(*left, kFirstAttr);
    EXPECT_EQ(*it, kFirstAttr + 1);
    EXPECT_TRUE(++it == SessionAttributeIdIterator::end(session.wrapper));
}

TEST(SessionAttributeIdIterator, ASessionWithoutAcceptedAttributesBeginsAtTheEnd) {
    EngineSession vi;
    miivi::IviWrapper wrapper(vi);
    hideEngineAttributes(vi);
    EXPECT_THAT(walk(wrapper), ElementsAre());
    // Here begin finds nothing to stop at and must equal end at once.
    EXPECT_TRUE(SessionAttributeIdIterator::begin(wrapper) == SessionAttributeIdIterator::end(wrapper));
}

}  // namespace
}  // namespace impexptest
