/*
 * Keeps the latest record of file text and the configuration made from it, and hands it out only
 * for an identical text.
 */
#include "config-plugin/qxjsonconfig/StoreMemo.h"

#include <utility>

namespace qxjsonconfig {

std::shared_ptr<const StoreMemo::Record> StoreMemo::find(const std::string& text) const {
    std::shared_ptr<const Record> record;
    {
        const std::lock_guard<std::mutex> guard(lock_);
        record = record_;
    }
    // Compared after the lock is released; the shared pointer keeps the unchanging record alive
    // even if it is replaced meanwhile.
    return record && record->text == text ? record : nullptr;
}

void StoreMemo::remember(std::string text, std::vector<std::string> boards,
                         std::shared_ptr<const ConfigurationData> data) {
    auto record = std::make_shared<const Record>(Record{std::move(text), std::move(boards), std::move(data)});
    const std::lock_guard<std::mutex> guard(lock_);
    // The old record ends up in the local, which is destroyed after the guard, so it is freed
    // outside the lock.
    record_.swap(record);
}

}  // namespace qxjsonconfig
