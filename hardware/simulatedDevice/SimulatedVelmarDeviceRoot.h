#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "foundation/qxapal/DeviceSimulation.h"
#include "hardware/simulatedDevice/SimulatedBoardConfiguration.h"
#include "hardware/simulatedDevice/SimulatedVelmarBoard.h"

namespace qxVelmarQXFgenPlugin {

// The handler of a simulation root that holds simulated boards by device path: opening a board's path
// gives an open file whose requests that board answers; any other path under the root does not exist
// (ENOENT). Register it with nQXAPAL000::ScopedSimulationRoot. A board lives as long as its root or an
// open file holds it; when a file closes, the board gives back what the file held.
//
// Any thread may call; the table of boards has its own mutex.
class SimulatedVelmarDeviceRoot final : public nQXAPAL000::SimulatedDeviceRootInterface {
public:
    // Adds (or replaces) the board at `path`.
    std::shared_ptr<SimulatedVelmarBoard> addBoard(const std::string& path,
                                                   const SimulatedBoardConfiguration& configuration = {});
    // Files already open keep their board.
    void removeBoard(const std::string& path);
    // Null when there is none.
    std::shared_ptr<SimulatedVelmarBoard> board(const std::string& path) const;
    // Opening `path` fails with `error` (0 again for normal opens).
    void setOpenError(const std::string& path, int error);

    std::shared_ptr<nQXAPAL000::SimulatedDeviceInterface> open(const std::string& path, int& error) override;

private:
    mutable std::mutex mutex_;
    std::map<std::string, std::shared_ptr<SimulatedVelmarBoard>> boards_;
    std::map<std::string, int> openErrors_;
};

}  // namespace qxVelmarQXFgenPlugin
