#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "qxWfmScriptCompiler/ScriptCompilerSettings.h"

namespace qxwfmscriptcompiler {

// The words of the script language with a kind of their own (keywords, marker names, trigger names), in
// one hash table keyed by their case folding, so that a word is classified with one lookup and no
// allocation. Where two entries fold alike, the first added wins: the keywords before the name tables,
// except "subset" and "stream", which come after them.
//
// A word holds only ASCII letters and digits, so it matches a table name exactly when the name's full
// case folding is that word in small letters; a name whose folding leaves any other character can never
// match and is left out.
//
// Built by its lexer for each text, since the settings may change between texts; used by one thread.
class WordTable {
public:
    struct Entry {
        std::string key;  // folded; empty in a free slot
        std::int32_t kind = 0;
        std::int32_t value = 0;
    };

    void build(const ScriptCompilerSettings& settings);
    // The entry of a word of ASCII letters and digits, nullptr when it has none.
    const Entry* find(std::string_view word) const;

private:
    void add(std::string_view name, std::int32_t kind, std::int32_t value);
    void addNames(const qxVelmarQXFgenPlugin::NameIndexMap& names, std::int32_t kind);
    std::size_t slotOf(std::string_view folded) const;

    std::vector<Entry> slots_;
    std::size_t longestKey_ = 0;
};

}  // namespace qxwfmscriptcompiler
