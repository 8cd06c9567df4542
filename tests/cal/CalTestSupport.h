#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "api/include/qxVelmarCal.h"
#include "cal/CalSessionTable.h"
#include "foundation/qxerr/Status.h"
#include "foundation/qxerr/json/JsonReader.h"
#include "qxVelmarCalData/VelmarCalData.h"
#include "tests/hardware/BoardFixture.h"

namespace qxVelmarQXFgenPlugin::caltest {

// A member of a detail's JSON object, unescaped; "" when there is none.
inline std::string detailMember(const char* json, const char* name) {
    std::size_t length = 0;
    const char* raw = qxerr::json::getString(qxerr::json::findMember(json, name), "", &length, nullptr);
    std::string text(length, '\0');
    const char* end = qxerr::json::unescapeString(raw, length, text.data());
    text.resize(end ? static_cast<std::size_t>(end - text.data()) : 0);
    return text;
}

// The sentence of the platform's "not supported" (-52002) a caller reads.
inline constexpr char kNotSupportedSentence[] = "The operation is not supported on this system.";
// The sentence of an unknown session handle.
inline constexpr char kInvalidSessionSentence[] = "The session handle is not valid";

// A caller's status record.
struct Record {
    Record() = default;
    explicit Record(std::int32_t code) { qxerr::Status::setCode(status, code); }

    qxVelmarCal_Status* get() { return reinterpret_cast<qxVelmarCal_Status*>(&status); }
    std::int32_t code() const { return status.code; }
    std::string json() const { return status.detailText(); }
    std::string description() const { return detailMember(status.detailText(), "description"); }
    std::string elaboration() const { return detailMember(status.detailText(), "elaboration"); }
    // What the caller reads, as the driver API's error text gives it: the sentence, then the elaboration.
    std::string detail() const { return description() + "\n\n" + elaboration(); }

    qxerr::Status status;
};

// The two-channel board of BoardFixture, holding valid calibration blobs and the password kPassword.
// Sessions opened through open() are closed at the end of the test.
class CalFixture : public testing::BoardFixture {
protected:
    static constexpr char kPassword[] = "cal-password";

    CalFixture() {
        testing::storeDefaultCalibrationBlobs(*device);
        device->setCalibrationPassword(kPassword);
    }
    ~CalFixture() override {
        for (const std::uint64_t handle : opened_)
            qxVelmarCal_CloseSession(handle, nullptr);
    }

    // The code of the open of that kind on the board (or `path`); `handle` receives the session.
    std::int32_t tryOpen(CalSessionKind kind, std::uint64_t& handle, const char* path = kBoardPath,
                         const char* password = kPassword) {
        Record record;
        std::int32_t code = 0;
        switch (kind) {
            case CalSessionKind::kHardware:
                code = qxVelmarCal_OpenHardwareSession(path, &handle, record.get());
                break;
            case CalSessionKind::kSimulated:
                code = qxVelmarCal_OpenSimulatedSession(&handle, record.get());
                break;
            case CalSessionKind::kSelfCal:
                code = qxVelmarCal_OpenSelfCalSession(path, &handle, record.get());
                break;
            case CalSessionKind::kExternalCal:
                code = qxVelmarCal_OpenExternalCalSession(path, password, &handle, record.get());
                break;
            case CalSessionKind::kUtility:
                code = qxVelmarCal_OpenUtilitySession(path, password, &handle, record.get());
                break;
        }
        EXPECT_EQ(record.code(), code);
        if (code == 0)
            opened_.push_back(handle);
        return code;
    }

    std::uint64_t open(CalSessionKind kind, const char* password = kPassword) {
        std::uint64_t handle = 0;
        EXPECT_EQ(tryOpen(kind, handle, kBoardPath, password), 0);
        return handle;
    }

    static VelmarCalSession& sessionOf(std::uint64_t handle) {
        return *calSessionManager.findSession(handle);
    }
    static qxvelmarcaldata::VelmarCalData& storeOf(std::uint64_t handle) {
        return sessionOf(handle).getHardware()->getCalibrationStore();
    }

private:
    std::vector<std::uint64_t> opened_;
};

}  // namespace qxVelmarQXFgenPlugin::caltest
