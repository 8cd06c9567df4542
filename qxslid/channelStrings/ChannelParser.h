#pragma once

#include <cstdint>
#include <vector>

#include "foundation/qxerr/Status.h"
#include "qxslid/channelStrings/iRepCapInfo.h"

namespace qxslid {

// Turns a channel string into positions of one repeated-capability table. The grammar: names (ASCII
// letters, digits, "_" and "!") and ranges of two names joined by "-" or ":" (inclusive, in the order
// written), separated by ","; white space around every token and one trailing "," are allowed.
//
// Codes: 0xBFFA0054 malformed list, 0xBFFA0020 a name the table lacks, 0xBFFA003E an entry named twice,
// 0xBFFA0056 allocation failure. The positions of the last parse stay until the next one; after an error
// they are partial and meaningless. One caller at a time.
class ChannelParser {
public:
    explicit ChannelParser(const iRepCapInfo& table) : table_(&table) {}
    virtual ~ChannelParser() = default;

    // Does nothing when the status already holds an error; a null text leaves no positions.
    void parse(const char* text, qxerr::Status& status);

    const std::vector<std::uint32_t>& indices() const { return indices_; }

private:
    // Both answer false after recording their error in the status.
    bool parseItem(const char*& cursor, qxerr::Status& status);
    bool readName(const char*& cursor, std::uint32_t& position, qxerr::Status& status) const;
    void checkDuplicates(qxerr::Status& status) const;

    const iRepCapInfo* table_;
    std::vector<std::uint32_t> indices_;
};

}  // namespace qxslid
