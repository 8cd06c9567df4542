// Attribute objects, typed access, the string read and the scope guards.
#include <gmock/gmock.h>

#include <string>

#include "miivi/attributes/Attribute.h"
#include "miivi/attributes/InherentAttributes.h"
#include "miivi/attributes/IviSessionLock.h"
#include "miivi/attributes/ScopedIviDispose.h"
#include "miivi/iviwrapper/IviWrapper.h"
#include "tests/miivi/MiiviTestSupport.h"

namespace miivitest {
namespace {

using ::testing::ElementsAre;

// Drives the attribute classes and scope guards against a live engine session, then checks their
// effect by asking the engine directly or by reading a call log. Except where disposal itself is
// tested, a test builds an EngineSession first and an adapter on it second, so that the adapter
// goes away before the session does. Inner braces mark the point where a destructor must have run,
// and the expectation after them examines what it left behind.
constexpr ViAttr kAttribute = IVI_SPECIFIC_PUBLIC_ATTR_BASE + 10;

// The constructor creates the attribute in the engine and the destructor deletes it, so
// availability follows the scope: VI_TRUE inside the braces, VI_FALSE after them.
TEST(Attribute, LivesInTheEngineAsLongAsTheObject) {
    EngineSession vi;
    miivi::IviWrapper wrapper(vi);
    {
        miivi::AttributeViInt32 attribute(wrapper, kAttribute, "kAttribute", 0, 0, nullptr, nullptr, nullptr);
        ASSERT_EQ(Ivi_AttributeIsAvailable(vi, kAttribute), VI_TRUE);
        EXPECT_EQ(miivi::setAttribute(wrapper, "", kAttribute, 0, 7), VI_SUCCESS);
        ViInt32 value = 0;
        EXPECT_EQ(miivi::getAttribute(wrapper, "", kAttribute, 0, &value), VI_SUCCESS);
        EXPECT_EQ(value, 7);

        // The id is already taken, and a different value type does not help, so the constructor
        // throws. C++ does not run the destructor of an object whose constructor threw, which is
        // why the first attribute must survive the refusal.
        const qxerr::Exception refused = thrownBy([&] {
            miivi::AttributeViReal64 duplicate(wrapper, kAttribute, "again", 0.0, 0, nullptr, nullptr,
                                               nullptr, 0);
        });
        EXPECT_EQ(refused.code(), IVI_ERROR_ITEM_ALREADY_EXISTS);
        EXPECT_EQ(Ivi_AttributeIsAvailable(vi, kAttribute), VI_TRUE) << "a refused object deletes nothing";
    }
    EXPECT_EQ(Ivi_AttributeIsAvailable(vi, kAttribute), VI_FALSE);
}

TEST(Attribute, RepeatedAndStringFormsAndASilentFailedDeletion) {
    EngineSession vi;
    miivi::IviWrapper wrapper(vi);
    // The channel table has to exist before "1" can name a channel in the calls below.
    ASSERT_EQ(Ivi_BuildChannelTable(vi, "0,1", VI_FALSE, VI_NULL), VI_SUCCESS);
    // Declared outside the braces so that the fault is still armed when the attribute destructors
    // run.
    ivitesting::ScopedFaults faults;
    {
        miivi::AttributeViBoolean perChannel(wrapper, "Channel", kAttribute, "perChannel", VI_FALSE, 0,
                                             nullptr, nullptr);
        miivi::AttributeViString text(wrapper, kAttribute + 1, "text", "start", 0, nullptr, nullptr);
        EXPECT_EQ(miivi::setAttribute(wrapper, "1", kAttribute, 0, VI_TRUE), VI_SUCCESS);
        ViBoolean value = VI_FALSE;
        miivi::getAttribute(wrapper, "1", kAttribute, 0, &value);
        EXPECT_EQ(value, VI_TRUE);
        std::string read;
        miivi::getAttributeString(wrapper, "", kAttribute + 1, 0, read);
        EXPECT_EQ(read, "start");
        // The new text has 12 characters against the 5 of "start", so the next read has to ask for
        // the size again and grow the string.
        miivi::setAttribute(wrapper, "", kAttribute + 1, 0, std::string("changed text"));
        miivi::getAttributeString(wrapper, "", kAttribute + 1, 0, read);
        EXPECT_EQ(read, "changed text");
        // Locals are destroyed in reverse order: text goes first and its deletion uses up the
        // fault, then perChannel is deleted normally. That is why kAttribute is gone afterwards
        // while kAttribute + 1 remains.
        faults.inject("Ivi_DeleteAttribute", IVI_ERROR_INVALID_ATTRIBUTE);
    }
    EXPECT_EQ(Ivi_AttributeIsAvailable(vi, kAttribute), VI_FALSE);
    EXPECT_EQ(Ivi_AttributeIsAvailable(vi, kAttribute + 1), VI_TRUE) << "its deletion failed, silently";
}

// The first string call learns the size and the second fills a buffer of that size. One lock spans
// both, otherwise another thread could change the value between them and make the size stale.
TEST(GetAttributeString, ReadsUnderTheSessionLockWithTheAnsweredSize) {
    EngineSession vi;
    miivi::IviWrapper wrapper(vi);
    ivitesting::ScopedCallLog log;
    std::string read = "old";
    miivi::getAttributeString(wrapper, "", IVI_ATTR_DRIVER_SETUP, 0, read);
    EXPECT_EQ(read, "");
    EXPECT_THAT(calledFunctions(log), ElementsAre("Ivi_LockSession", "Ivi_GetAttributeViString",
                                                  "Ivi_GetAttributeViString", "Ivi_UnlockSession"));
}

// An engine that answers every size query with 0 and records the buffer sizes it was given.
struct ZeroSizeEngine : miivi::IviWrapper {
    using IviWrapper::IviWrapper;
    // One entry for each call in call order: 0 is a size query, a positive number a read.
    std::vector<ViInt32> sizes;
    ViStatus GetAttributeViString(ViConstString, ViAttr, ViInt32, ViInt32 bufferSize, ViChar* value,
                                  bool) override {
        sizes.push_back(bufferSize);
        if (bufferSize > 0)
            value[0] = '\0';
        // VI_SUCCESS is 0, so the same return value is the size answer for the query and plain
        // success for the read.
        return VI_SUCCESS;
    }
};

TEST(GetAttributeString, ASizeAnswerOfZeroReadsAnEmptyText) {
    EngineSession vi;
    ZeroSizeEngine engine(vi);
    std::string read = "old";
    miivi::getAttributeString(engine, "", IVI_ATTR_DRIVER_SETUP, 0, read);
    EXPECT_EQ(read, "");
    EXPECT_THAT(engine.sizes, ElementsAre(0, 1)) << "room for the terminator";
}

// The fault hits the size query, so the second read never happens and the exception leaves while
// the lock is held. The unlock in the log shows that unwinding releases it.
TEST(GetAttributeString, AFailedReadReleasesTheLock) {
    EngineSession vi;
    miivi::IviWrapper wrapper(vi);
    ivitesting::ScopedFaults faults;
    faults.inject("Ivi_GetAttributeViString", IVI_ERROR_INVALID_ATTRIBUTE);
    ivitesting::ScopedCallLog log;
    std::string read;
    EXPECT_EQ(
        thrownBy([&] { miivi::getAttributeString(wrapper, "", IVI_ATTR_DRIVER_SETUP, 0, read); }).code(),
        IVI_ERROR_INVALID_ATTRIBUTE);
    EXPECT_THAT(calledFunctions(log),
                ElementsAre("Ivi_LockSession", "Ivi_GetAttributeViString", "Ivi_UnlockSession"));
}

TEST(IviSessionLock, LockFailureThrowsAndUnlockFailureIsDropped) {
    EngineSession vi;
    miivi::IviWrapper wrapper(vi);
    ivitesting::ScopedFaults faults;
    faults.inject("Ivi_LockSession", IVI_ERROR_INVALID_SESSION_HANDLE);
    EXPECT_EQ(thrownBy([&] { miivi::IviSessionLock lock(wrapper); }).code(),
              IVI_ERROR_INVALID_SESSION_HANDLE);

    // The guard keeps using this variable until its destructor has cleared it, so the variable
    // must outlive the guard.
    ViBoolean hasLock = VI_FALSE;
    {
        miivi::IviSessionLock lock(wrapper, &hasLock);
        EXPECT_EQ(hasLock, VI_TRUE);
    }
    EXPECT_EQ(hasLock, VI_FALSE);

    faults.inject("Ivi_UnlockSession", VI_ERROR_SESN_NLOCKED);
    EXPECT_NO_THROW({ miivi::IviSessionLock lock(wrapper); });
    // The faulted unlock left the lock held, so it is released here by hand before the session
    // closes.
    Ivi_UnlockSession(vi, VI_NULL);
}

TEST(ScopedIviDispose, DisposesAndIgnoresASessionAlreadyGone) {
    const std::size_t before = ivitesting::openSessionCount();
    ViSession vi = VI_NULL;
    // Opened by hand and not through EngineSession, because the guard under test is what closes
    // this session.
    ASSERT_EQ(Ivi_SpecificDriverNew("qxFgen", "", &vi), VI_SUCCESS);
    miivi::IviWrapper wrapper(vi);
    { miivi::ScopedIviDispose dispose(wrapper); }
    EXPECT_EQ(ivitesting::openSessionCount(), before);
    ivitesting::ScopedCallLog log;
    // The handle is dead by now, so this second disposal fails inside a destructor, where a thrown
    // exception would end the program.
    EXPECT_NO_THROW({ miivi::ScopedIviDispose again(wrapper); });
    EXPECT_EQ(takeErrorInfo(vi).primary, VI_SUCCESS) << "nothing recorded";
}

TEST(InherentAttributes, WriteTheWholeSessionsValue) {
    EngineSession vi;
    miivi::IviWrapper wrapper(vi);
    miivi::InherentAttributes inherent(wrapper);
    ivitesting::ScopedCallLog log;
    EXPECT_EQ(miivi::setAttribute(inherent.instrumentModel, "QX-6634"), VI_SUCCESS);
    EXPECT_EQ(miivi::setAttribute(inherent.specificDriverClassSpecMajorVersion, 3), VI_SUCCESS);
    // Asserted because the next lines index the records. Two records for two writes also show that
    // a write makes no further engine call.
    ASSERT_EQ(log.records().size(), 2u);
    EXPECT_EQ(log.records()[0].function, "Ivi_SetAttributeViString");
    EXPECT_EQ(log.records()[0].attributeId, static_cast<ViAttr>(IVI_ATTR_INSTRUMENT_MODEL));
    EXPECT_EQ(log.records()[0].value, "\"QX-6634\"");
    std::string model;
    miivi::getAttributeString(wrapper, VI_NULL, inherent.instrumentModel.id, 0, model);
    EXPECT_EQ(model, "QX-6634");
    ViInt32 major = 0;
    miivi::getAttribute(wrapper, VI_NULL, inherent.specificDriverClassSpecMajorVersion.id, 0, &major);
    EXPECT_EQ(major, 3);
}

}  // namespace
}  // namespace miivitest
