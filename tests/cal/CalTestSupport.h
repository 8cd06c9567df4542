#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "api/include/qxVelmarCal.h"
#include "cal/CalSessionTable.h"
#include "foundation/qxerr/Status.h"
#include "qxVelmarCalData/VelmarCalData.h"
#include "tests/hardware/BoardFixture.h"

namespace qxVelmarQXFgenPlugin::caltest {

// A caller's status record.
struct Record {
    Record() = default;
    explicit Record(std::int32_t code) { qxerr::Status::setCode(status, code); }

    qxVelmarCal_Status* get() { return reinterpret_cast<qxVelmarCal_Status*>(&status); }
    std::int32_t code() const { return status.code; }
    std::string detail() const { return status.detailText(); }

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
