/*
 * Builds the parse tree of a script text by recursive descent. The token in current_ is the whole
 * look-ahead: a parse method starts with it on the first token of its construct and leaves it on
 * the first token behind. Errors are thrown from the spot, and the partly built tree is freed by
 * its unique pointers. The stack openRepeats_ follows the recursion through repeats and limits its
 * depth. Rules about sample counts, quanta and marker places are not grammar and are not checked
 * here.
 */
#include "qxWfmScriptCompiler/ParserImpl.h"

#include <utility>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "qxWfmScriptCompiler/ScriptCompilerErrors.h"

namespace qxwfmscriptcompiler {
namespace {

constexpr char kInstructionKeywords[] = "generate, wait, repeat, clear";
constexpr char kWaitArguments[] = "1,2,... , until";
constexpr char kRepeatArguments[] = "1,2,3..., forever";
constexpr std::size_t kUsualListLength = 4;

}  // namespace

ParserImpl::ParserImpl(LexerInterface& lexer, const ScriptCompilerSettings& settings)
    : lexer_(lexer), settings_(settings) {}

ParserImpl::~ParserImpl() = default;

std::unique_ptr<iParseTree> ParserImpl::parse(const std::string& text) {
    // No token exists yet, so this error has no line or column. A text of blanks alone passes this
    // test and fails in parseProcedure() at the missing "script".
    if (text.empty())
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorKeywordExpectedInScript);
    // An error thrown inside a repeat leaves its entries on the stack; without this the next text
    // would start at a false depth.
    openRepeats_.clear();
    lexer_.setText(text);
    advance();
    auto collection = std::make_unique<ProcedureCollection>();
    // The body runs before the test, so a text must hold at least one script.
    do {
        collection->procedures.push_back(parseProcedure());
    } while (current_.kind == kScriptKeyword);
    // Whatever follows the last script and does not begin another is ignored.
    expect(kEndOfText, "");
    return collection;
}

template <class Node>
std::unique_ptr<Node> ParserImpl::makeNodeHere() const {
    // Takes its place from the current token, so it must be called before the keyword is consumed.
    auto node = std::make_unique<Node>();
    node->line = current_.line;
    node->column = current_.column;
    return node;
}

void ParserImpl::advance() {
    current_ = lexer_.nextToken();
}

void ParserImpl::expect(std::int32_t kind, const char* text) {
    if (kind == kEndOfText)
        return;
    // The token is consumed only on a match, so the error can still show the one that was found.
    if (current_.kind != kind)
        raiseKeywordExpected(text);
    advance();
}

void ParserImpl::raiseKeywordExpected(const std::string& possibleKeywords) const {
    QXWSC_THROW_AT(qxwfmscriptcompiler_errors::kErrorKeywordExpectedInScript, current_.line, current_.column,
                   [&](qxerr::ElaborationBuilder& builder) {
                       builder.addUsageString("kUsageTypeBadValue", std::string(current_.text))
                           .addUsageString("kUsageTypePossibleKeywords", possibleKeywords);
                   });
}

std::string ParserImpl::takeName() {
    if (!isWordToken(current_.kind)) {
        QXWSC_THROW_AT(qxwfmscriptcompiler_errors::kErrorScriptHasInvalidIdentifier, current_.line,
                       current_.column, [&](qxerr::ElaborationBuilder& builder) {
                           builder.addUsageString("kUsageTypeBadValue", std::string(current_.text));
                       });
    }
    // Copied before advance() replaces the token; the tree also outlives the lexer's text, into
    // which the token is a view.
    std::string name(current_.text);
    advance();
    return name;
}

std::int32_t ParserImpl::takeNumber() {
    if (current_.kind != kNumber) {
        QXWSC_THROW_AT(qxwfmscriptcompiler_errors::kErrorIntegerExpectedInScript, current_.line,
                       current_.column, [&](qxerr::ElaborationBuilder& builder) {
                           builder.addUsageString("kUsageTypeBadValue", std::string(current_.text));
                       });
    }
    // The lexer reads no signs, so the value lies between 0 and 2147483647. Zero is accepted here.
    const std::int32_t value = current_.value;
    advance();
    return value;
}

std::int32_t ParserImpl::takeTriggerName() {
    if (current_.kind != kTriggerName) {
        // The list of names is put together only for the error, joined as "a, b" from the names in
        // the settings.
        std::string names;
        for (const auto& entry : settings_.triggerNames)
            names += (names.empty() ? "" : ", ") + entry.first;
        raiseKeywordExpected(names);
    }
    const std::int32_t index = current_.value;
    advance();
    return index;
}

std::unique_ptr<NamedProcedure> ParserImpl::parseProcedure() {
    auto procedure = makeNodeHere<NamedProcedure>();
    expect(kScriptKeyword, "script");
    procedure->name = takeName();
    // True marks the first instruction as the one that may be a loop around the whole script.
    parseInstructionList(*procedure, true);
    expect(kEndKeyword, "end");
    expect(kScriptKeyword, "script");
    return procedure;
}

bool ParserImpl::startsInstruction() const {
    switch (current_.kind) {
        // The keywords if, break and stream count as starts although parseInstruction() has no
        // case for them. They so raise the error that lists the instruction keywords, where
        // otherwise the list would end and the error would ask for "end".
        case kGenerateKeyword:
        case kRepeatKeyword:
        case kWaitKeyword:
        case kClearKeyword:
        case kIfKeyword:
        case kBreakKeyword:
        case kStreamKeyword:
            return true;
        default:
            return false;
    }
}

void ParserImpl::parseInstructionList(InstructionContainer& container, bool isScriptBody) {
    // The first instruction is parsed without a test, so an empty body raises an error at its
    // "end". It alone can receive the script-body flag; later ones get false.
    container.instructions.push_back(parseInstruction(isScriptBody));
    while (startsInstruction())
        container.instructions.push_back(parseInstruction(false));
}

std::unique_ptr<Instruction> ParserImpl::parseInstruction(bool beginsScriptBody) {
    switch (current_.kind) {
        case kGenerateKeyword:
            return parseGenerate();
        case kRepeatKeyword:
            return parseRepeat(beginsScriptBody);
        case kWaitKeyword:
            return parseWait();
        case kClearKeyword:
            return parseClear();
        default:
            // Never returns, so this path needs no result.
            raiseKeywordExpected(kInstructionKeywords);
    }
}

std::unique_ptr<Instruction> ParserImpl::parseGenerate() {
    auto generate = makeNodeHere<GenerateInstruction>();
    generate->kind = kGenerateKeyword;
    advance();
    generate->waveformName = takeName();
    // The order is fixed: name, subset, markers. A subset written behind the markers is not taken
    // here and fails in the enclosing list, which then expects "end". Without a subset the pointer
    // stays null.
    if (current_.kind == kSubsetKeyword)
        generate->subset = parseSubset();
    parseMarkers(*generate);
    return generate;
}

std::unique_ptr<SubsetModifier> ParserImpl::parseSubset() {
    auto subset = makeNodeHere<SubsetModifier>();
    expect(kSubsetKeyword, "subset");
    expect(kOpenParenthesis, "(");
    subset->startOffset = takeNumber();
    expect(kComma, ",");
    // A length of 0 passes the grammar; checkSubsetLength() is the check that asks for a positive
    // one.
    subset->length = takeNumber();
    expect(kCloseParenthesis, ")");
    return subset;
}

// The reservations make the usual instruction (a few markers, a few positions each) one allocation per
// list: the vectors' doubling from one element costs more than the parse itself.
void ParserImpl::parseMarkers(FetchInstruction& fetch) {
    // An instruction without markers makes no allocation for the list.
    if (current_.kind == kMarkerName)
        fetch.markers.reserve(kUsualListLength);
    // A marker named twice gives two entries, as duplicates are not merged.
    while (current_.kind == kMarkerName) {
        auto marker = makeNodeHere<MarkerModifier>();
        marker->markerIndex = current_.value;
        marker->positions.reserve(kUsualListLength);
        advance();
        expect(kOpenParenthesis, "(");
        // One position is required, so the list of a parsed marker is never empty.
        marker->positions.push_back(takeNumber());
        while (current_.kind == kComma) {
            advance();
            marker->positions.push_back(takeNumber());
        }
        expect(kCloseParenthesis, ")");
        fetch.markers.push_back(std::move(marker));
    }
}

std::unique_ptr<Instruction> ParserImpl::parseWait() {
    auto wait = makeNodeHere<WaitInstruction>();
    wait->kind = kWaitKeyword;
    advance();
    // Either the trigger index or the sample count is filled in, and the other keeps its 0.
    // untilTrigger tells which one counts, since 0 is itself a value a script can write as the
    // count.
    if (current_.kind == kUntilKeyword) {
        wait->untilTrigger = 1;
        advance();
        wait->triggerIndex = takeTriggerName();
    } else if (current_.kind == kNumber) {
        wait->sampleCount = takeNumber();
    } else {
        raiseKeywordExpected(kWaitArguments);
    }
    // The grammar lets markers follow a wait; checkNoMarkersInWait() is the rule that deals with
    // them.
    parseMarkers(*wait);
    return wait;
}

std::unique_ptr<Instruction> ParserImpl::parseRepeat(bool beginsScriptBody) {
    // Must come before anything is consumed: the current token is still this repeat's keyword,
    // whose place the error may need.
    refuseDeeperRepeat();
    auto repeat = makeNodeHere<RepeatInstruction>();
    repeat->kind = kRepeatKeyword;
    advance();
    if (current_.kind == kUntilKeyword) {
        repeat->mode = RepeatInstruction::kUntilTrigger;
        advance();
        repeat->triggerIndex = takeTriggerName();
    } else if (current_.kind == kNumber) {
        repeat->mode = RepeatInstruction::kCounted;
        repeat->count = takeNumber();
    } else if (current_.kind == kForeverKeyword) {
        repeat->mode = RepeatInstruction::kForever;
        advance();
    } else {
        raiseKeywordExpected(kRepeatArguments);
    }
    // Pushed after the header and before the body, so that nested repeats see this one. Whether a
    // leading "repeat forever" really fills the script is not known until its end has been read,
    // hence "may be".
    openRepeats_.push_back(
        {repeat->line, repeat->column, beginsScriptBody && repeat->mode == RepeatInstruction::kForever});
    parseInstructionList(*repeat, false);
    openRepeats_.pop_back();
    expect(kEndKeyword, "end");
    expect(kRepeatKeyword, "repeat");
    return repeat;
}

// Names the repeat that translation would refuse: inside a script-long "repeat forever" the third
// level, elsewhere the second.
void ParserImpl::refuseDeeperRepeat() const {
    // Two open repeats make the one at hand the third. With "repeat 3" around "repeat 4" around
    // "repeat 5", the error arises on reaching the last but is placed at "repeat 4"; with "repeat
    // forever" first in the script as the outermost, it is placed at "repeat 5". Two counted
    // levels alone pass here and are left to the nesting policy, whose enterLoop() raises on a
    // repeat already open.
    if (openRepeats_.size() < kDeepestRepeatNesting)
        return;
    const bool outerMayBeWholeScript = openRepeats_.front().mayBeWholeScriptLoop;
    const std::int32_t line = outerMayBeWholeScript ? current_.line : openRepeats_[1].line;
    const std::int32_t column = outerMayBeWholeScript ? current_.column : openRepeats_[1].column;
    QXWSC_THROW_AT(qxwfmscriptcompiler_errors::kErrorRepeatLoopNestingTooDeepInScript, line, column);
}

std::unique_ptr<Instruction> ParserImpl::parseClear() {
    auto clear = makeNodeHere<ClearInstruction>();
    clear->kind = kClearKeyword;
    advance();
    // At least one trigger is required. More may follow, parted by white space and not by commas,
    // and repeated names are kept.
    clear->triggerIndexes.push_back(takeTriggerName());
    // Tests the kind itself, because takeTriggerName() would raise an error on the token that ends
    // the list.
    while (current_.kind == kTriggerName) {
        clear->triggerIndexes.push_back(current_.value);
        advance();
    }
    return clear;
}

}  // namespace qxwfmscriptcompiler
