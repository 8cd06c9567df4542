#pragma once

#include <cstdint>

#include "miivi/iviwrapper/IviWrapperFactory.h"

namespace miivi {

// Reads the error information the engine keeps and composes what an IVI-C caller sees.
class ErrorAccessorInterface {
public:
    virtual ~ErrorAccessorInterface() = default;

    // The localized message of a code, into a buffer of 256 bytes. A null buffer throws 0xBFFA0058.
    virtual void getErrorMessage(std::int32_t language, std::int32_t code, char* buffer,
                                 std::uint32_t flags) = 0;

    // The session's primary code and a description of primary, secondary (unless it only names a parameter
    // position and hideParameterPositions is set) and elaboration, separated by blank lines. bufferSize 0
    // answers the size the description needs; a negative size sets no limit. A failing engine read is
    // answered as it is.
    virtual std::int32_t getError(std::int32_t language, IviWrapperInterface& wrapper,
                                  bool hideParameterPositions, std::int32_t* errorCode,
                                  std::int32_t bufferSize, char* description, std::uint32_t flags) = 0;

    // The description of the error kept for no session (handle 0), or "" when its primary code is not
    // the expected one.
    virtual void getErrorForStatus(std::int32_t language, const IviWrapperFactoryInterface& factory,
                                   std::int32_t expectedCode, std::int32_t bufferSize, char* description,
                                   std::uint32_t flags) = 0;
};

}  // namespace miivi
