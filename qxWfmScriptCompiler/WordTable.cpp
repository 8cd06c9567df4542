#include "qxWfmScriptCompiler/WordTable.h"

#include <algorithm>

#include "foundation/caseFolding/CaseFolding.h"
#include "qxWfmScriptCompiler/Token.h"

namespace qxwfmscriptcompiler {
namespace {

struct Keyword {
    std::string_view text;
    std::int32_t kind;
};

constexpr Keyword kLeadingKeywords[] = {
    {"generate", kGenerateKeyword}, {"repeat", kRepeatKeyword},   {"end", kEndKeyword},
    {"until", kUntilKeyword},       {"wait", kWaitKeyword},       {"clear", kClearKeyword},
    {"script", kScriptKeyword},     {"forever", kForeverKeyword}, {"if", kIfKeyword},
    {"else", kElseKeyword},         {"break", kBreakKeyword},     {"on", kOnKeyword},
};
// After the name tables, so a table entry spelled like one of them is read as a name.
constexpr Keyword kTrailingKeywords[] = {{"subset", kSubsetKeyword}, {"stream", kStreamKeyword}};

// For ASCII letters and digits, setting bit 5 folds exactly: it makes a capital small and leaves a
// digit as it is.
char folded(char c) {
    return static_cast<char>(c | 0x20);
}

// From the length and the first and last letters only: cheap, and enough to spread the few words of the
// language; the full comparison settles the rest.
std::size_t hashOfFolded(std::string_view text) {
    const std::size_t first = static_cast<unsigned char>(folded(text.front()));
    const std::size_t last = static_cast<unsigned char>(folded(text.back()));
    return text.size() * 131 + first * 17 + last;
}

bool isLetterOrDigit(char32_t c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The full case folding of the name when it is all ASCII letters and digits; false otherwise.
bool foldToWord(std::string_view name, std::string& folded) {
    folded.clear();
    const auto* cursor = reinterpret_cast<const unsigned char*>(name.data());
    const auto* end = cursor + name.size();
    while (cursor < end) {
        char32_t codePoints[qxsstutf8::kMaxFoldedLength];
        const std::size_t count = qxsstutf8::foldCase(qxsstutf8::nextCodePoint(cursor, end), codePoints);
        for (std::size_t i = 0; i < count; ++i) {
            if (!isLetterOrDigit(codePoints[i]))
                return false;
            folded.push_back(static_cast<char>(codePoints[i]));
        }
    }
    return true;
}

bool equalsFolded(std::string_view word, const std::string& key) {
    return word.size() == key.size() &&
           std::equal(word.begin(), word.end(), key.begin(), [](char w, char k) { return folded(w) == k; });
}

}  // namespace

void WordTable::build(const ScriptCompilerSettings& settings) {
    const std::size_t entries = std::size(kLeadingKeywords) + std::size(kTrailingKeywords) +
                                settings.markerNames.size() + settings.triggerNames.size();
    std::size_t size = 64;
    while (size < 4 * entries)
        size *= 2;
    slots_.assign(size, Entry{});
    longestKey_ = 0;
    for (const Keyword& keyword : kLeadingKeywords)
        add(keyword.text, keyword.kind, 0);
    addNames(settings.markerNames, kMarkerName);
    addNames(settings.triggerNames, kTriggerName);
    for (const Keyword& keyword : kTrailingKeywords)
        add(keyword.text, keyword.kind, 0);
}

void WordTable::addNames(const qxVelmarQXFgenPlugin::NameIndexMap& names, std::int32_t kind) {
    std::string folded;
    for (const auto& [name, index] : names) {
        if (foldToWord(name, folded))
            add(folded, kind, index);
    }
}

void WordTable::add(std::string_view folded, std::int32_t kind, std::int32_t value) {
    if (folded.empty())
        return;
    Entry& slot = slots_[slotOf(folded)];
    if (!slot.key.empty())
        return;
    slot = Entry{std::string(folded), kind, value};
    longestKey_ = std::max(longestKey_, folded.size());
}

const WordTable::Entry* WordTable::find(std::string_view word) const {
    if (word.size() > longestKey_ || word.empty())
        return nullptr;
    const Entry& slot = slots_[slotOf(word)];
    return slot.key.empty() ? nullptr : &slot;
}

// The slot holding the text's entry, or the free slot where it belongs; the table is never more than
// a quarter full.
std::size_t WordTable::slotOf(std::string_view text) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = hashOfFolded(text) & mask;; slot = (slot + 1) & mask) {
        if (slots_[slot].key.empty() || equalsFolded(text, slots_[slot].key))
            return slot;
    }
}

}  // namespace qxwfmscriptcompiler
