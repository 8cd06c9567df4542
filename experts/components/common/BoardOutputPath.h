#pragma once

#include "builders/components/outputPath/OutputPathBoardInterface.h"
#include "hardware/VelmarHardwareInterface.h"

namespace qxVelmarQXFgenPlugin {

// The output-path builders' view of the board object, for the mode experts that wire them.
class BoardOutputPath : public OutputPathBoardInterface {
public:
    explicit BoardOutputPath(VelmarHardwareInterface& board) : board_(board) {}
    qxvelmarcaldata::VelmarCalData& getCalibrationData() override { return board_.getCalibrationData(); }
    FrequencyListGenerationEngineInterface& frequencyListEngine() override {
        return board_.frequencyListEngine();
    }

private:
    VelmarHardwareInterface& board_;
};

}  // namespace qxVelmarQXFgenPlugin
