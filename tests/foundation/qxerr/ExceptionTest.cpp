/*
 * Follows an error from a status into a C++ exception and back into a public code. A
 * ThrowingStatus throws from its destructor when it holds an error, and the exception carries the
 * code and the JSON detail, which what() returns. Parameter validation throws the same type, with
 * the parameter's name in the detail. At the outer boundary, callAtBoundary turns whatever the
 * body throws into a code, so nothing escapes to the caller.
 */
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <stdexcept>

#include "foundation/qxerr/Boundary.h"
#include "foundation/qxerr/ErrorCodes.h"
#include "foundation/qxerr/ParameterValidation.h"
#include "foundation/qxerr/ThrowingStatus.h"

namespace qxerr {
namespace {

TEST(ExceptionTest, WhatWithoutDetailIsEmpty) {
    Exception e;
    EXPECT_STREQ(e.what(), "");
    const std::exception& asStd = e;
    const ExceptionBase& asBase = e;
    // Compares the pointers, not the text: both base classes have to give the same string.
    EXPECT_EQ(asStd.what(), asBase.what());
}

TEST(ExceptionTest, ThrowingStatusThrowsErrorsOnly) {
    try {
        {
            // Lives in a block of its own so that its destructor, which does the throwing, runs
            // before FAIL() is reached and still inside the try.
            ThrowingStatus status;
            Status::setCodeWithConstant(status, -52000, QXERR_SITE("-52000"));
        }
        FAIL() << "should have thrown";
    } catch (const std::exception& e) {
        EXPECT_EQ(dynamic_cast<const Exception&>(e).code(), -52000);
        EXPECT_NE(std::strstr(e.what(), R"("error_constant":"-52000")"), nullptr) << e.what();
    }
    EXPECT_NO_THROW({
        ThrowingStatus status;
        Status::setCodeWithConstant(status, 17, QXERR_SITE("17"));
    });
}

TEST(ExceptionTest, ThrowingStatusDuringUnwindingDropsSecondError) {
    try {
        ThrowingStatus status;
        // The error is pending while runtime_error unwinds the scope. Throwing it from the
        // destructor at that point would end the program through std::terminate, so it has to be
        // dropped.
        Status::setCode(status, -2);
        throw std::runtime_error("first");
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "first");
    }
}

TEST(ExceptionTest, ThrowIfNullCarriesParameterName) {
    int value = 0;
    EXPECT_NO_THROW(hedera::parameterValidation::throwIfNull(&value, "vi"));
    try {
        hedera::parameterValidation::throwIfNull(nullptr, "vi");
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(static_cast<std::uint32_t>(e.code()), 0xBFFA0058u);
        const std::string detail = e.what();
        EXPECT_EQ(
            detail.rfind(R"({"error_constant":"ivierrors::ERR_NULL_POINTER","file":"foundation/qxerr/)", 0),
            0u)
            << detail;
        // Front and tail are compared separately, because the file name and line number between
        // them change with the sources.
        const std::string tail =
            R"("component":"qx6634qxfgenplugin","translator":"zylator_qxFgen","translator_info":{"is_debug":"0",)"
            R"("version":1,"ordered_data":[{"type":"usage","usage":"kUsageTypeParameterName","value":"vi",)"
            R"("value_type":"string"}]}})";
        EXPECT_EQ(detail.substr(detail.size() - tail.size()), tail) << detail;
    }
}

TEST(ExceptionTest, BoundaryMapsEveryException) {
    struct Case {
        // A plain function pointer suffices because the lambdas capture nothing.
        void (*body)();
        std::uint32_t code;
    } cases[] = {
        {[] {}, 0},
        {[] { QXERR_THROW_ENTRY(qxerr::catalogue::kErrorSoftwareFault); }, 0xBFFA9178u},
        {[] { throw std::bad_alloc(); }, 0xBFFA0056u},
        {[] { throw std::logic_error("x"); }, 0xBFFA0000u},
        {[] { throw 42; }, 0xBFFA0000u},
    };
    for (const auto& c : cases) {
        // Fresh for each case, so that one case's error cannot carry over into the next.
        Status status;
        EXPECT_EQ(static_cast<std::uint32_t>(callAtBoundary(status, c.body)), c.code);
    }
}

}  // namespace
}  // namespace qxerr
