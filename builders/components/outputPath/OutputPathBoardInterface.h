#pragma once

#include "hardware/components/engine/FrequencyListGenerationEngineInterface.h"
#include "qxVelmarCalData/VelmarCalData.h"

namespace qxVelmarQXFgenPlugin {

// What the output-path builders need of the board object: its calibration store, for the gain-path choice
// and the gain and offset calculation, and its frequency-list engine, whose lists set the waveform type in
// frequency-list mode.
//
// Thread: that of the tree, under the session lock.
class OutputPathBoardInterface {
public:
    virtual ~OutputPathBoardInterface() = default;
    virtual qxvelmarcaldata::VelmarCalData& getCalibrationData() = 0;
    // Raises -52002 on a board without that engine.
    virtual FrequencyListGenerationEngineInterface& frequencyListEngine() = 0;
};

}  // namespace qxVelmarQXFgenPlugin
