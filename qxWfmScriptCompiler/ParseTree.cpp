/*
 * Defines the destructors of the tree nodes out of line, which in common ABIs gives each class one
 * home for its virtual table. Destroying a node through a base pointer also frees the children it
 * owns.
 */
#include "qxWfmScriptCompiler/ParseTree.h"

namespace qxwfmscriptcompiler {

iParseTree::~iParseTree() = default;
Instruction::~Instruction() = default;
InstructionContainer::~InstructionContainer() = default;
NamedProcedure::~NamedProcedure() = default;
ProcedureCollection::~ProcedureCollection() = default;
SubsetModifier::~SubsetModifier() = default;
MarkerModifier::~MarkerModifier() = default;
FetchInstruction::~FetchInstruction() = default;
GenerateInstruction::~GenerateInstruction() = default;
WaitInstruction::~WaitInstruction() = default;
RepeatInstruction::~RepeatInstruction() = default;
ClearInstruction::~ClearInstruction() = default;

}  // namespace qxwfmscriptcompiler
