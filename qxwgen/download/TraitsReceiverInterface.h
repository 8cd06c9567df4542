#pragma once

#include "qxwgen/hwControl/HWTraitReceiverInterface.h"

namespace qxwgen {

// The download FIFO wrapper's view of the traits receiver: the same contract.
using TraitsReceiverInterface = HWTraitReceiverInterface;

}  // namespace qxwgen
