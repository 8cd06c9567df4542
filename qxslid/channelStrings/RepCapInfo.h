#pragma once

#include <cstdint>
#include <vector>

#include "foundation/qxerr/Status.h"
#include "foundation/qxhtl/BasicString.h"
#include "qxslid/channelStrings/iRepCapInfo.h"

namespace qxslid {

// A repeated-capability table built from a name list ("Marker0,Marker1" or "Marker0 Marker1"), looked up
// without regard to ASCII letter case. A table whose construction failed answers -1 to indexOf and count
// and "" to nameAt and allNames. Duplicate names stay; indexOf finds the first.
class RepCapInfo final : public iRepCapInfo {
public:
    // Splits the list at every run of blanks and commas. Does nothing when the status already holds an
    // error; an allocation failure is -52000 in the status. A refusal names a name given as nameUsage says.
    RepCapInfo(const char* nameList, qxerr::Status& status, const char* nameUsage = "kUsageTypeChannelName");

    std::uint32_t indexOf(const char* name) const override;
    const char* nameAt(std::uint32_t position) const override;
    const char* allNames() const override;
    std::int32_t count() const override;
    const char* nameUsage() const override { return nameUsage_; }

private:
    void appendName(const char* first, const char* last, qxerr::Status& status);

    std::int32_t count_ = 0;
    qxhtl::BasicString listText_;
    std::vector<qxhtl::BasicString> names_;
    bool built_ = false;
    const char* nameUsage_;
};

}  // namespace qxslid
