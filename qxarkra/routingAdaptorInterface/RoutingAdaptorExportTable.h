/*
 * Keeps the routing adaptor's exported functions as rows of one macro, so that whoever supplies X
 * can generate different code from the same list. The table produces nothing by itself, and the
 * `detail` names in the bodies must resolve wherever X expands a body. A session starts with one
 * of the two create functions, which differ only in passing a demotion callback or nulls, and ends
 * with destroySession. getAllTerminals releases its iterator to the caller as a raw pointer, so
 * TerminalIterator_destroy must be called for it, before the session goes. Session operations
 * report by throwing, whereas most iterator bodies pass `callerStatus` along.
 */
#pragma once

#include <cstdint>

#include "foundation/qxerr/Status.h"
#include "qxarkra/qxroco/RoutingAdaptorSessionInterface.h"

// The functions through which the system's routing service uses this driver's routing adaptor, named
// qxroco_ra_qx6634qxfgenplugin_<name>, interface version 3. One row per function:
//   X(frame, result, name, (parameters), body)
// frame: `status` (the caller's status is appended as the last parameter; a negative code in it makes
// the call do nothing; failures go into it), `quiet` (no status: every failure is dropped), `endQuery`
// (no status: a failure answers true), `plain` (cannot fail). Bodies see the parameters, and
// `callerStatus` in the status frame.
#define QXROCO_RA_EXPORTS(X)                                                                                 \
    X(status, qxroco::RoutingAdaptorSessionInterface*, createSessionWithDemotionFunc,                        \
      (const char* devicePath, qxroco::ReallocFunction reallocate, qxroco::DemotionFunction demotion,        \
       void* demotionContext),                                                                               \
      detail::createSession(devicePath, reallocate, demotion, demotionContext))                              \
    X(status, qxroco::RoutingAdaptorSessionInterface*, createSession,                                        \
      (const char* devicePath, qxroco::ReallocFunction reallocate),                                          \
      detail::createSession(devicePath, reallocate, nullptr, nullptr))                                       \
    X(quiet, void, destroySession, (qxroco::RoutingAdaptorSessionInterface * session), delete session)       \
    X(status, void, getHandledConstraints,                                                                   \
      (qxroco::RoutingAdaptorSessionInterface * session, char** constraints),                                \
      detail::sessionOf(session).getHandledConstraints(constraints))                                         \
    X(status, std::uint32_t, calculateRoute,                                                                 \
      (qxroco::RoutingAdaptorSessionInterface * session, const char* seeds, const char* destinations,        \
       const char* modifiers, char** routes),                                                                \
      detail::sessionOf(session).calculateRoute(seeds, destinations, modifiers, routes))                     \
    X(status, void, reserveRoute,                                                                            \
      (qxroco::RoutingAdaptorSessionInterface * session, std::uint32_t ticket, char** conflicts),            \
      detail::sessionOf(session).reserveRoute(ticket, conflicts))                                            \
    X(status, void, programRoute, (qxroco::RoutingAdaptorSessionInterface * session, std::uint32_t ticket),  \
      detail::sessionOf(session).programRoute(ticket))                                                       \
    X(quiet, void, unprogramRoute, (qxroco::RoutingAdaptorSessionInterface * session, std::uint32_t ticket), \
      detail::sessionOf(session).unprogramRoute(ticket))                                                     \
    X(quiet, void, unreserveRoute, (qxroco::RoutingAdaptorSessionInterface * session, std::uint32_t ticket), \
      detail::sessionOf(session).unreserveRoute(ticket))                                                     \
    X(quiet, void, beginExceptionalRouteDestruction,                                                         \
      (qxroco::RoutingAdaptorSessionInterface * session, std::uint32_t ticket),                              \
      detail::sessionOf(session).beginExceptionalRouteDestruction(ticket))                                   \
    X(quiet, void, destroyRoute, (qxroco::RoutingAdaptorSessionInterface * session, std::uint32_t ticket),   \
      detail::sessionOf(session).destroyRoute(ticket))                                                       \
    X(status, void, getRouteTerminalPath,                                                                    \
      (qxroco::RoutingAdaptorSessionInterface * session, std::uint32_t ticket, char** path),                 \
      detail::sessionOf(session).getRouteTerminalPath(ticket, path))                                         \
    X(plain, std::uint32_t, getAPIVersion, (), detail::kApiVersion)                                          \
    X(status, qxroco::TerminalIteratorInterface*, getAllTerminals,                                           \
      (qxroco::RoutingAdaptorSessionInterface * session),                                                    \
      detail::sessionOf(session).getAllTerminals().release())                                                \
    X(status, void, TerminalIterator_next, (qxroco::TerminalIteratorInterface * iterator),                   \
      detail::iteratorOf(iterator).next(callerStatus))                                                       \
    X(endQuery, bool, TerminalIterator_isEnd, (qxroco::TerminalIteratorInterface * iterator),                \
      detail::iteratorOf(iterator).isEnd())                                                                  \
    X(status, bool, TerminalIterator_getBoolAttribute,                                                       \
      (qxroco::TerminalIteratorInterface * iterator, const char* attribute),                                 \
      detail::iteratorOf(iterator).getBoolAttribute(attribute, callerStatus))                                \
    X(status, const char*, TerminalIterator_getStringAttribute,                                              \
      (qxroco::TerminalIteratorInterface * iterator, const char* attribute),                                 \
      detail::iteratorOf(iterator).getStringAttribute(attribute, callerStatus))                              \
    X(status, std::uint32_t, TerminalIterator_getU32Attribute,                                               \
      (qxroco::TerminalIteratorInterface * iterator, const char* attribute),                                 \
      detail::iteratorOf(iterator).getU32Attribute(attribute, callerStatus))                                 \
    X(status, void, TerminalIterator_resetTerminal,                                                          \
      (qxroco::TerminalIteratorInterface * iterator, const char* resetType),                                 \
      detail::iteratorOf(iterator).resetTerminal(resetType, callerStatus))                                   \
    X(status, std::uint32_t, TerminalIterator_calculateResetTerminal,                                        \
      (qxroco::RoutingAdaptorSessionInterface * session, qxroco::TerminalIteratorInterface * iterator,       \
       const char* resetType),                                                                               \
      detail::sessionOf(session).calculateResetTerminal(detail::iteratorOf(iterator), resetType))            \
    X(quiet, void, TerminalIterator_destroy, (qxroco::TerminalIteratorInterface * iterator), delete iterator)

// The parameter lists of each frame.
#define QXROCO_RA_PARAMETERS_status(...) (__VA_ARGS__ __VA_OPT__(, ) qxerr::Status * status)
// Each suffix equals a frame name in the table, so pasting a row's frame onto the common prefix
// picks the right macro, and the row's parenthesized list then serves as its argument list. For
// programRoute the status form above turns (session, ticket) into (session, ticket, status); this
// form gives the list back unchanged. Quiet rows all return void and undo or release something, so
// a caller gets no sign of a failure. Moving a row between `quiet` and `status` changes its
// exported signature, so both sides of the interface must change together. The two destroy rows
// accept null, since deleting a null pointer does nothing.
#define QXROCO_RA_PARAMETERS_quiet(...) (__VA_ARGS__)
// The list is unchanged here too, but the frame is kept apart from `quiet` because its row returns
// a bool and so needs a value for the failure case. That value is true for a reason: a caller
// looping until TerminalIterator_isEnd answers true would never stop if a failing iterator kept
// answering false. A new query belongs in this frame only if true is also the answer that makes
// its caller stop.
#define QXROCO_RA_PARAMETERS_endQuery(...) (__VA_ARGS__)
// Serves getAPIVersion, whose empty list () comes out as () again. The function takes neither
// session nor status, so it can be called before any session exists, for instance to compare
// interface versions first. Its body only reads a constant, which is why it can do without a frame
// that catches exceptions; a row whose body calls into a session or an iterator needs one of the
// other frames, as those calls may throw.
#define QXROCO_RA_PARAMETERS_plain(...) (__VA_ARGS__)
