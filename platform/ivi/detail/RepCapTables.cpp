/*
 * Keeps a session's tables of instance names and validates comma-separated lists before they go
 * in. build() and add() finish their checks before they change a table, so a refused call leaves
 * the tables as they were. Tables and instances sit in deques that grow only at the end, which
 * does not move existing elements.
 */
#include "platform/ivi/detail/RepCapTables.h"

#include <algorithm>
#include <cctype>

#include "platform/ivi/detail/Text.h"

namespace iviengine {
namespace {

bool isNameCharacter(char c) {
    // The cast matters where char is signed: isalnum() is undefined for negative values other than
    // EOF.
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '!';
}

bool isValidName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), isNameCharacter);
}

}  // namespace

const std::string* RepCapTable::find(std::string_view instance) const {
    for (const std::string& known : instances) {
        if (equalsIgnoringCase(known, instance))
            return &known;
    }
    return nullptr;
}

ViInt32 RepCapTable::indexOf(std::string_view instance) const {
    const std::string* known = find(instance);
    if (known == nullptr)
        return 0;
    for (std::size_t i = 0; i < instances.size(); ++i) {
        // find() returns a pointer into this same deque, so comparing addresses is enough. The
        // position is counted because a deque's elements are not contiguous.
        if (&instances[i] == known)
            return static_cast<ViInt32>(i + 1);
    }
    return 0;
}

ViStatus RepCapTables::parseNames(std::string_view list, std::vector<std::string>& names) {
    names = splitList(list);
    if (names.empty())
        return IVI_ERROR_EMPTY_CHANNEL_LIST;
    for (auto it = names.begin(); it != names.end(); ++it) {
        if (!isValidName(*it))
            return IVI_ERROR_BAD_CHANNEL_NAME;
        auto same = [&](const std::string& other) { return equalsIgnoringCase(other, *it); };
        // Each name is compared with those before it: "A,B,a" is refused at the third name.
        if (std::any_of(names.begin(), it, same))
            return IVI_ERROR_DUPLICATE_CHANNEL_STRING;
    }
    return VI_SUCCESS;
}

ViStatus RepCapTables::build(std::string_view name, std::string_view list, bool allowUnknownNames) {
    if (!isValidName(name))
        return IVI_ERROR_INVALID_PARAMETER;
    // Removed tables are not found here, so a removed name can be built again as a new table.
    if (find(name) != nullptr)
        return IVI_ERROR_ITEM_ALREADY_EXISTS;
    std::vector<std::string> names;
    if (ViStatus status = parseNames(list, names); status < 0)
        return status;
    RepCapTable& table = tables_.emplace_back();
    table.name = name;
    table.instances.assign(names.begin(), names.end());
    table.allowUnknownNames = allowUnknownNames;
    return VI_SUCCESS;
}

ViStatus RepCapTables::add(std::string_view name, std::string_view list) {
    RepCapTable* table = find(name);
    if (table == nullptr)
        return IVI_ERROR_NO_CHANNEL_TABLE;
    std::vector<std::string> names;
    if (ViStatus status = parseNames(list, names); status < 0)
        return status;
    // parseNames() has ruled out repetitions within the list; this looks for clashes with the
    // table. One clash refuses the whole list.
    for (const std::string& added : names) {
        if (table->find(added) != nullptr)
            return IVI_ERROR_DUPLICATE_CHANNEL_STRING;
    }
    table->instances.insert(table->instances.end(), names.begin(), names.end());
    return VI_SUCCESS;
}

ViStatus RepCapTables::remove(std::string_view name) {
    RepCapTable* table = find(name);
    if (table == nullptr)
        return IVI_ERROR_NO_CHANNEL_TABLE;
    // Erasing the table instead would invalidate pointers to its names.
    table->removed = true;
    return VI_SUCCESS;
}

RepCapTable* RepCapTables::find(std::string_view name) {
    for (RepCapTable& table : tables_) {
        if (!table.removed && equalsIgnoringCase(table.name, name))
            return &table;
    }
    return nullptr;
}

}  // namespace iviengine
