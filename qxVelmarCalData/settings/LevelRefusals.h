#pragma once

// How the gain-and-offset calculation refuses a requested level that the calibrated board cannot produce.
// A generation session checks its levels against the same store before it asks, so for it such a level
// is the driver's own fault (internalLevelRefusals); the calibration API passes on its caller's numbers
// and refuses them as the caller's. Each refusal throws; the calculation raises the driver's own fault
// should one return.
namespace qxvelmarcaldata {

struct LevelRefusals {
    // An amplitude above the highest the chosen gain path reaches, both as requested (volts peak to peak).
    void (*amplitude)(double highest, double requested);
    // An offset whose DAC code would leave 0..65535: the offsets of the two end codes and the request
    // (volts).
    void (*offset)(double lowest, double highest, double requested);
};

const LevelRefusals& internalLevelRefusals();

}  // namespace qxvelmarcaldata
