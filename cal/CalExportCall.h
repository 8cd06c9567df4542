#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <type_traits>

#include "api/include/qxVelmarCal.h"
#include "cal/CalSessionTable.h"
#include "foundation/qxerr/Exception.h"
#include "foundation/qxerr/Status.h"

// The one call path of the calibration exports: the guard takes its code from the caller's status
// record, the export's pointers are checked, the session is found and locked for the body, and whatever
// the body throws becomes the returned code and is merged into the record. No exception leaves it.
namespace qxVelmarQXFgenPlugin::calExport {

// The caller's record is the plain-structure form of qxerr::Status.
qxerr::Status* statusRecord(qxVelmarCal_Status* status);

// The detail a caller reads of a failure: {"description": the sentence of its code, "elaboration": what
// the translator makes of its detail}, as the driver API tells the same failure, in the language of the
// process. Whatever the translation cannot give leaves its sentence saying so; nothing leaves it.
void describeFailure(qxerr::Status& failure) noexcept;

// 0xBFFA0058 with the parameter's name when pointer is null.
void requirePointer(const void* pointer, const char* parameterName);

// body(); a failure it throws gets the entries describe(ElaborationBuilder&) adds, so that a code of the
// board or of the system, which names nothing, still names what the caller gave.
template <typename Describe, typename Body>
void naming(Describe&& describe, Body&& body) {
    try {
        body();
    } catch (qxerr::Exception& failure) {
        qxerr::ElaborationBuilder builder = qxerr::openTranslatorData(failure.status());
        describe(builder);
        throw;
    }
}

// body(CalErrorHandler&) without a session lock; answers the guard's code.
template <typename Body>
std::int32_t run(qxVelmarCal_Status* status, Body&& body) noexcept {
    CalErrorHandler guard(calSessionManager, statusRecord(status));
    try {
        body(guard);
    } catch (...) {
        guard.handleException(describeFailure);
    }
    return guard.code();
}

// checkPointers(), then operation(VelmarCalSession&) under the session's lock. An operation may answer
// a result of its own (std::optional<std::int32_t>) that replaces the guard's code on success and leaves
// the record alone.
template <typename CheckPointers, typename Operation>
std::int32_t onSession(std::uint64_t handle, qxVelmarCal_Status* status, CheckPointers&& checkPointers,
                       Operation&& operation) noexcept {
    std::optional<std::int32_t> result;
    const std::int32_t code = run(status, [&](CalErrorHandler& guard) {
        checkPointers();
        const CalErrorHandler::Reference session = guard.getSession(handle);
        refuseInheritedSession(*session, handle);
        std::lock_guard lock(*session);
        if constexpr (std::is_void_v<std::invoke_result_t<Operation&, VelmarCalSession&>>)
            operation(*session);
        else
            result = operation(*session);
    });
    return result.value_or(code);
}

// The same for an export without pointers to check.
template <typename Operation>
std::int32_t onSession(std::uint64_t handle, qxVelmarCal_Status* status, Operation&& operation) noexcept {
    return onSession(
        handle, status, [] {}, std::forward<Operation>(operation));
}

// Channels 0 to count - 1 of the board in order; the first failure stops the loop and the channels before it
// keep what they were given.
template <typename Board, typename Write>
void forEachBoardChannel(Board& board, Write&& write) {
    const auto count = static_cast<std::uint32_t>(board.getBoardChannelCount());
    for (std::uint32_t channel = 0; channel < count; ++channel)
        write(channel);
}

}  // namespace qxVelmarQXFgenPlugin::calExport
