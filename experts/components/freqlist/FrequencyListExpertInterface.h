#pragma once

namespace qxVelmarQXFgenPlugin {

// A channel's expert of the frequency-list mode. It only owns the channel's frequency-list builders; the
// device expert owns it and deletes it through this interface.
class FrequencyListExpertInterface {
public:
    virtual ~FrequencyListExpertInterface() = default;
};

}  // namespace qxVelmarQXFgenPlugin
