#include "foundation/qxhtl/UndoRecord.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"

namespace qxVelmarQXFgenPlugin {
namespace {

// The code and the detail of the driver's refusal that `body` raises.
struct Refusal {
    std::int32_t code = 0;
    std::string detail;
};

template <typename Body>
Refusal refusalOf(Body&& body) {
    try {
        body();
    } catch (const qxerr::Exception& refusal) {
        return {refusal.code(), refusal.status().detailText()};
    }
    ADD_FAILURE() << "nothing was refused";
    return {};
}

[[noreturn]] void refuseTheValue() {
    QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE, qxerr::kNoEntries);
}

// A step that cannot be given back neither replaces the refusal nor keeps the other steps from being given
// back: the refusal stays the one raised, and says what could not be put back.
TEST(UndoRecord, AFailedPutBackIsAddedToTheRefusalWhichStaysTheOneRaised) {
    UndoRecord undo;
    std::vector<int> givenBack;
    const Refusal refusal = refusalOf([&] {
        undo.keepOrGiveBack([&] {
            undo.record([&] { givenBack.push_back(1); });
            undo.record([] { refuseTheValue(); });
            undo.record([] { throw std::runtime_error("not the driver's"); });
            undo.record([] {
                throw UndoRecord::StepFailures{
                    {static_cast<std::int32_t>(0xBFFA1234), static_cast<std::int32_t>(0xBFFA5678)}};
            });
            undo.record([&] { givenBack.push_back(4); });
            QXERR_THROW_ENTRY(qxerr::catalogue::kErrorNoScriptsInMemory, qxerr::kNoEntries);
        });
    });
    EXPECT_EQ(refusal.code, qxerr::catalogue::kErrorNoScriptsInMemory.code);
    EXPECT_EQ(givenBack, (std::vector<int>{4, 1}));
    EXPECT_NE(refusal.detail.find("Putting back what the call had changed also failed"), std::string::npos)
        << refusal.detail;
    EXPECT_NE(refusal.detail.find("0xBFFA0010"), std::string::npos) << refusal.detail;
    EXPECT_NE(refusal.detail.find("0xBFFA9178"), std::string::npos) << refusal.detail;
    for (const char* several : {"0xBFFA1234", "0xBFFA5678"})
        EXPECT_NE(refusal.detail.find(several), std::string::npos) << refusal.detail;
}

// A refusal that is not the driver's has nothing to carry the failures: it still goes on, all given back.
TEST(UndoRecord, AnyOtherFailureGoesOnAfterEveryStepIsGivenBack) {
    UndoRecord undo;
    std::vector<int> givenBack;
    EXPECT_THROW(undo.keepOrGiveBack([&] {
        undo.record([&] { givenBack.push_back(1); });
        undo.record([] { refuseTheValue(); });
        throw std::runtime_error("failed");
    }),
                 std::runtime_error);
    EXPECT_EQ(givenBack, (std::vector<int>{1}));
    EXPECT_FALSE(undo.isOpen());
}

void tellInTheOwnersWords(qxerr::ElaborationBuilder& refusal) {
    refusal.addComment("The owner's words.");
}

// A trial is given back whether it returns or raises, and a failure to give it back is never lost: a
// refusal it raises says, in the words its owner chose, what could not be put back; a trial that returned
// raises that failure itself.
TEST(UndoRecord, ATrialIsGivenBackWhetherItReturnsOrRaises) {
    for (const bool raises : {false, true}) {
        SCOPED_TRACE(raises ? "raises" : "returns");
        UndoRecord undo(&tellInTheOwnersWords);
        std::vector<int> givenBack;
        const Refusal refusal = refusalOf([&] {
            undo.tryAndGiveBack([&] {
                undo.record([&] { givenBack.push_back(1); });
                undo.record([] { refuseTheValue(); });
                undo.record([&] { givenBack.push_back(3); });
                if (raises)
                    QXERR_THROW_ENTRY(qxerr::catalogue::kErrorNoScriptsInMemory, qxerr::kNoEntries);
            });
        });
        const auto raised =
            raises ? qxerr::catalogue::kErrorNoScriptsInMemory : qxerr::catalogue::ERR_INVALID_VALUE;
        EXPECT_EQ(refusal.code, raised.code);
        EXPECT_NE(refusal.detail.find("The owner's words."), std::string::npos) << refusal.detail;
        EXPECT_EQ(refusal.detail.find("Putting back what the call"), std::string::npos) << refusal.detail;
        EXPECT_NE(refusal.detail.find("0xBFFA0010"), std::string::npos) << refusal.detail;
        EXPECT_EQ(givenBack, (std::vector<int>{3, 1}));
        EXPECT_FALSE(undo.isOpen());
    }
}

// A trial that returned and was given back whole raises nothing.
TEST(UndoRecord, ATrialGivenBackWholeRaisesNothing) {
    UndoRecord undo;
    int givenBack = 0;
    EXPECT_NO_THROW(undo.tryAndGiveBack([&] { undo.record([&] { ++givenBack; }); }));
    EXPECT_EQ(givenBack, 1);
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin
