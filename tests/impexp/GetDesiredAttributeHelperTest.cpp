// The desired-value reader over a test library that exports the reads under its own prefix.
#include "impexp/importexport/GetDesiredAttributeHelper.h"

#include <dlfcn.h>
#include <gmock/gmock.h>

#include "impexp/importexport/AttributeFacadeFactory.h"
#include "tests/impexp/DesiredValueLibrary.h"
#include "tests/impexp/ImpexpTestSupport.h"
#include "tests/support/StatusCodes.h"

namespace impexptest {
namespace {

using desiredvalues::kDesiredValueOffset;
using ::testing::HasSubstr;

// Checks that the reader fetches the value stored at id + kDesiredValueOffset rather than the one
// at the id itself, and that it gives back the library reference it takes, also when a read
// throws. The fixture loads the library first, hands the reader an address inside it, and
// registers engine attributes in pairs. Tests read through the reader, or through a facade built
// on it, and then ask LibraryReference whether another reference remains. That question unloads
// and reloads the library when the answer is yes, so addresses taken from it earlier may not hold
// afterwards.
constexpr char kLibraryPath[] = IMPEXP_DESIRED_VALUES_LIBRARY;

// The test's own reference to the library, which keeps it loaded between reads.
class LibraryReference {
public:
    // ASSERT_NE returns from its function on failure, which a constructor does not permit, so the
    // loading sits in the void open().
    LibraryReference() { open(); }
    ~LibraryReference() { ::dlclose(handle_); }

    const void* anExport() const { return ::dlsym(handle_, "impexpTest_GetAttributeWithOptionsViInt32"); }
    // The symbol is looked up on each call because isTheOnlyReference() can unload the library and
    // load it again at another address.
    void setNextResult(ViStatus status) const {
        reinterpret_cast<desiredvalues::SetNextResult>(::dlsym(handle_, "impexpTest_SetNextResult"))(status);
    }
    // True when no reference but the test's is left: dropping it unloads the library. Loads it again.
    bool isTheOnlyReference() {
        ::dlclose(handle_);
        // RTLD_NOLOAD yields a handle only if the library is still resident. Such a handle adds a
        // reference of its own, which has to be closed again.
        void* left = ::dlopen(kLibraryPath, RTLD_NOW | RTLD_NOLOAD);
        if (left)
            ::dlclose(left);
        // The library is reopened whatever the answer, so that handle_ is valid for later calls
        // and for the destructor.
        open();
        return left == nullptr;
    }

private:
    void open() {
        handle_ = ::dlopen(kLibraryPath, RTLD_NOW);
        ASSERT_NE(handle_, nullptr) << ::dlerror();
    }

    void* handle_ = nullptr;
};

// Values are set with the engine: the attribute holds what the engine keeps, id + offset the desired value.
struct DesiredValueFixture : ::testing::Test {
    // Must stay declared before the reader, whose initializer takes an address from the loaded
    // library.
    LibraryReference library;
    ChannelSession session;
    impexp::GetDesiredAttributeHelper reader{library.anExport(), desiredvalues::kPrefix};

    // The attribute at `id` keeps T{} and `desired` goes to id + offset, on channel "1". A read
    // that went to the plain attribute would thus give 0 where 0.1 is expected.
    template <class T>
    void addWithDesiredValue(ViAttr id, T desired) {
        addEngineAttribute<T>(session.wrapper, id, T{}, 0, "Channel");
        addEngineAttribute<T>(session.wrapper, id + kDesiredValueOffset, T{}, 0, "Channel");
        miivi::setAttribute(session.wrapper, "1", id + kDesiredValueOffset, 0, desired);
    }
};

// A coercion that keeps the value the user asked for as the desired value and rounds to tens.
ViStatus keepDesiredAndRound(ViSession vi, ViConstString channel, ViAttr id, ViInt32 value,
                             ViInt32* coerced) {
    *coerced = (value + 5) / 10 * 10;
    // For 17 the engine is handed (17 + 5) / 10 * 10 = 20 by integer division, while 17 itself is
    // stored under the offset id.
    return Ivi_SetAttributeViInt32(vi, channel, id + kDesiredValueOffset, 0, value);
}

TEST_F(DesiredValueFixture, TheLibraryIsTheFileThatHoldsTheGivenAddress) {
    EXPECT_EQ(reader.libraryName(), kLibraryPath);
    // A heap address lies in no loaded library, so no file can be found for it and the constructor
    // raises.
    const auto heap = std::make_unique<int>(0);
    const auto error =
        thrownBy([&] { impexp::GetDesiredAttributeHelper(heap.get(), desiredvalues::kPrefix); });
    EXPECT_EQ(error.code(), static_cast<ViStatus>(0xBFFA9178));
}

TEST_F(DesiredValueFixture, ACoercedValueReadsBackAsTheUserSetIt) {
    addEngineAttribute<ViInt32>(session.wrapper, kFirstAttr, 0, 0, "Channel");
    addEngineAttribute<ViInt32>(session.wrapper, kFirstAttr + kDesiredValueOffset, 0, 0, "Channel");
    ASSERT_EQ(Ivi_SetAttrCoerceCallbackViInt32(session.vi, kFirstAttr, keepDesiredAndRound), VI_SUCCESS);
    // The factory is given the reader, so the facade's getValue() returns the 17 that was set,
    // while the direct engine read below returns 20.
    impexp::AttributeFacadeFactory factory(session.wrapper, reader);
    const auto facade = factory.create({kFirstAttr, "0"});
    auto& value = dynamic_cast<impexp::IviAttributeInterface<ViInt32>&>(*facade);

    value.setValue(17);
    ViInt32 coerced = 0;
    ASSERT_EQ(Ivi_GetAttributeViInt32(session.vi, "0", kFirstAttr, 0, &coerced), VI_SUCCESS);
    EXPECT_EQ(coerced, 20);
    EXPECT_EQ(value.getValue(), 17);
    EXPECT_TRUE(library.isTheOnlyReference());
}

TEST_F(DesiredValueFixture, EveryExportedTypeReadsItsDesiredValue) {
    addWithDesiredValue<ViReal64>(kFirstAttr, 0.1);
    // The top bit is set, so a detour through a signed or narrower type would show.
    addWithDesiredValue<ViSession>(kFirstAttr + 1, 0xFFFFFFFEu);
    addWithDesiredValue<ViBoolean>(kFirstAttr + 2, VI_TRUE);
    addWithDesiredValue<ViConstString>(kFirstAttr + 3, "desired text");
    addWithDesiredValue<ViConstString>(kFirstAttr + 4, "");

    ViReal64 real = 0;
    reader.getAttributeViReal64(session.wrapper, "1", kFirstAttr, real);
    EXPECT_EQ(real, 0.1);
    ViSession handle = 0;
    reader.getAttributeViSession(session.wrapper, "1", kFirstAttr + 1, handle);
    EXPECT_EQ(handle, 0xFFFFFFFEu);
    ViBoolean boolean = VI_FALSE;
    reader.getAttributeViBoolean(session.wrapper, "1", kFirstAttr + 2, boolean);
    EXPECT_EQ(boolean, VI_TRUE);
    std::string text;
    reader.getAttributeViString(session.wrapper, "1", kFirstAttr + 3, text);
    EXPECT_EQ(text, "desired text");
    // `text` still holds "desired text" here, so the empty result proves that the reader
    // overwrites its output.
    reader.getAttributeViString(session.wrapper, "1", kFirstAttr + 4, text);
    EXPECT_EQ(text, "");
    // One check is enough for all the reads above, as a reference left open by an earlier one
    // would still keep the library loaded.
    EXPECT_TRUE(library.isTheOnlyReference());
}

// No attribute is registered: the missing symbol has to be reported before the attribute matters.
TEST_F(DesiredValueFixture, TheTypesTheLibraryDoesNotExportFailAtTheLookup) {
    ViInt64 wide = 0;
    ViAddr address = nullptr;
    const struct {
        std::function<void()> read;
        const char* symbol;
    } cases[] = {
        {[&] { reader.getAttributeViInt64(session.wrapper, "0", kFirstAttr, wide); },
         "impexpTest_GetAttributeWithOptionsViInt64"},
        {[&] { reader.getAttributeViAddr(session.wrapper, "0", kFirstAttr, address); },
         "impexpTest_GetAttributeWithOptionsViAddr"},
    };
    for (const auto& c : cases) {
        const auto error = thrownBy(c.read);
        EXPECT_EQ(error.code(), -52005);
        // The closing quote is part of the match, so a longer symbol name with the same start does
        // not pass.
        EXPECT_THAT(detailOf(error), HasSubstr(R"("debug":"failed to get symbol","qxdynlib_symbol":")" +
                                               std::string(c.symbol) + "\""));
        EXPECT_TRUE(library.isTheOnlyReference());
    }
}

TEST_F(DesiredValueFixture, AnErrorOfTheExportRaisesItsCodeAtTheReadsSite) {
    // Both reads would succeed with these attributes in place, so the error can come only from the
    // result set in the library.
    addWithDesiredValue<ViInt32>(kFirstAttr, 3);
    addWithDesiredValue<ViConstString>(kFirstAttr + 1, "x");
    ViInt32 number = 0;
    std::string text;
    const struct {
        std::function<void()> read;
        const char* site;
    } cases[] = {
        {[&] { reader.getAttributeViInt32(session.wrapper, "1", kFirstAttr, number); },
         R"("error_constant":"error","file":"impexp/importexport/IviTypesWithoutString","line":15,)"},
        {[&] { reader.getAttributeViString(session.wrapper, "1", kFirstAttr + 1, text); },
         R"("error_constant":"error","file":"impexp/importexport/GetDesiredAttributeHelper","line":78,)"},
    };
    for (const auto& c : cases) {
        // Set anew in each pass, because the reference check that ends a pass unloads the library
        // together with its state.
        library.setNextResult(qxtest::kIviInvalidValue);
        const auto error = thrownBy(c.read);
        EXPECT_EQ(error.code(), qxtest::kIviInvalidValue);
        EXPECT_THAT(detailOf(error), HasSubstr(c.site));
        EXPECT_THAT(detailOf(error), HasSubstr(R"("ordered_data":[])"));
        EXPECT_TRUE(library.isTheOnlyReference());
    }
}

TEST_F(DesiredValueFixture, AWarningIsLeftInTheErrorInformationAndTheValueRead) {
    addWithDesiredValue<ViInt32>(kFirstAttr, 42);
    // A positive status is a warning: the read returns normally, delivers 42 and leaves the code
    // as the session's primary error.
    constexpr ViStatus kWarning = 0x3FFA0001;
    library.setNextResult(kWarning);
    ViInt32 value = 0;
    reader.getAttributeViInt32(session.wrapper, "1", kFirstAttr, value);
    EXPECT_EQ(value, 42);
    const auto recorded = miivitest::takeErrorInfo(session.vi);
    EXPECT_EQ(recorded.primary, kWarning);
    EXPECT_EQ(recorded.secondary, 0);
    EXPECT_TRUE(library.isTheOnlyReference());
}

}  // namespace
}  // namespace impexptest
