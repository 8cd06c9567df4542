#pragma once

#include <cstdint>

#include "qxslid/sessionInformationManager/SessionInfoView.h"

namespace qxslid {

class SessionInformationJSONEncoderInterface {
public:
    virtual ~SessionInformationJSONEncoderInterface() = default;
    virtual void encode(const SessionInfoView* first, const SessionInfoView* last, char* buffer,
                        std::uint64_t bufferSize, std::uint64_t& sizeNeeded, qxerr::Status& status) = 0;
};

// Renders open sessions as the compact document {"formatVersion":2,"oldestCompatibleFormatVersion":2,
// "sessions":[...]}; records of one linked group are listed once. sizeNeeded gets the text length
// (without the zero byte); a non-zero bufferSize below length + 1 is 0xBFFA0056 and leaves the buffer
// alone. The records are read in place: the caller holds the manager's lock.
class SessionInformationJSONEncoder final : public SessionInformationJSONEncoderInterface {
public:
    void encode(const SessionInfoView* first, const SessionInfoView* last, char* buffer,
                std::uint64_t bufferSize, std::uint64_t& sizeNeeded, qxerr::Status& status) override;
};

}  // namespace qxslid
