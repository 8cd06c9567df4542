#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "config-plugin/qxjsonconfig/ConfigurationData.h"

namespace qxjsonconfig {

// What this process last made of the configuration file: the text the file held, the boards that were
// present and the configuration merged from both. A transaction that finds the file holding exactly that
// text starts from it instead of parsing and completing every entry again, so that its cost follows what
// changed. The configuration's document is equal (as JSON) to what the text holds.
//
// Threads: any; one lock guards the record, which is replaced whole and never changed.
class StoreMemo {
public:
    struct Record {
        std::string text;
        std::vector<std::string> boards;
        std::shared_ptr<const ConfigurationData> data;
    };

    // The record when it was made of `text`, else null.
    std::shared_ptr<const Record> find(const std::string& text) const;
    void remember(std::string text, std::vector<std::string> boards,
                  std::shared_ptr<const ConfigurationData> data);

private:
    mutable std::mutex lock_;
    std::shared_ptr<const Record> record_;
};

}  // namespace qxjsonconfig
