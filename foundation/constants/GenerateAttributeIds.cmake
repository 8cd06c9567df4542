# Writes the attribute identifiers of the driver's attribute catalogue as three headers:
#   api/include/qxFgenVelmarAttributes.h: the public identifiers of the IVI attribute table, for
#   applications, each with the type of its value and what it is set on, as the row registers it, and what
#   a read and a write of it answer, as the registration and the expert's own row in the attribute
#   catalogue (experts/attributes/AttributeCatalogue.cpp) decide together; then the names of the values of
#   the enumerated attributes, from the translator's attribute table
#   (foundation/qxzylate/scripts/qxFgen_attributes_eng.lua), the names the
#   driver's error texts show; then the terminal and clock-source names, from the driver's table of them
#   (PublicTerminalNames.def beside this script); under an enumerated attribute, the values no board takes,
#   from the boards' table of the values each attribute takes (BoardAttributeValues.def beside this script)
#   and, for an attribute the boards keep at its catalogue default, from the default enforcers' tables
#   (builders/DefaultEnforcedAttributes.cpp); the default of a writable enumerated attribute, from its row of
#   the attribute catalogue; units and notes of what a read answers, from PublicAttributeNotes.txt beside
#   this script;
#   AttributeEnumerations.h (beside this script): the values of each enumerated public attribute, those the
#   translator's table names, for the driver's checks of a value;
#   AttributeIds.h (beside this script): every identifier of the catalogue, public and internal, as typed
#   constants for the driver's own code and tests (QXFGEN_ATTR_OUTPUT_MODE is attributeId::kOutputMode,
#   IVIFGEN_ATTR_X and IVI_ATTR_X are kIviX, QXFGEN_INTERNAL_ATTR_X is kInternalX, LOCKSTEP_ATTR_X is
#   kLockstepX). The identifiers come from the IVI attribute table and, for the catalogue's rows without an
#   IVI registration, from CatalogueOnlyAttributeIds.txt beside this script.
#   cmake -P GenerateAttributeIds.cmake            (rewrites the headers)
#   cmake -DCHECK=ON -P GenerateAttributeIds.cmake (fails when a header is not what the tables give)
cmake_minimum_required(VERSION 3.25)
set(rowsFile ${CMAKE_CURRENT_LIST_DIR}/../../attributes/table/IviAttributeRows.cpp)
set(catalogueFile ${CMAKE_CURRENT_LIST_DIR}/../../experts/attributes/AttributeCatalogue.cpp)
set(catalogueOnlyFile ${CMAKE_CURRENT_LIST_DIR}/CatalogueOnlyAttributeIds.txt)
set(headerFile ${CMAKE_CURRENT_LIST_DIR}/../../api/include/qxFgenVelmarAttributes.h)
set(internalHeaderFile ${CMAKE_CURRENT_LIST_DIR}/AttributeIds.h)
set(enumerationsHeaderFile ${CMAKE_CURRENT_LIST_DIR}/AttributeEnumerations.h)
set(valueNamesFile ${CMAKE_CURRENT_LIST_DIR}/../qxzylate/scripts/qxFgen_attributes_eng.lua)
set(engineTypesFile ${CMAKE_CURRENT_LIST_DIR}/../../platform/ivi/IviTypes.h)
set(terminalNamesFile ${CMAKE_CURRENT_LIST_DIR}/PublicTerminalNames.def)
set(boardValuesFile ${CMAKE_CURRENT_LIST_DIR}/BoardAttributeValues.def)
set(enforcedFile ${CMAKE_CURRENT_LIST_DIR}/../../builders/DefaultEnforcedAttributes.cpp)
set(notesFile ${CMAKE_CURRENT_LIST_DIR}/PublicAttributeNotes.txt)

# constantName(<system name> <out>): QXFGEN_ATTR_DIGITAL_GAIN -> kDigitalGain.
function(constantName name out)
  set(prefix "")
  if(name MATCHES "^IVI(FGEN)?_ATTR_")
    set(prefix "Ivi")
  elseif(name MATCHES "^QXFGEN_INTERNAL_ATTR_")
    set(prefix "Internal")
  elseif(name MATCHES "^LOCKSTEP_ATTR_")
    set(prefix "Lockstep")
  endif()
  string(REGEX REPLACE "^(QXFGEN_INTERNAL_ATTR|QXFGEN_ATTR|IVIFGEN_ATTR|IVI_ATTR|LOCKSTEP_ATTR)_" "" words "${name}")
  string(REPLACE "_" ";" words "${words}")
  set(result "k${prefix}")
  foreach(word IN LISTS words)
    string(SUBSTRING "${word}" 0 1 first)
    string(SUBSTRING "${word}" 1 -1 rest)
    string(TOLOWER "${rest}" rest)
    string(APPEND result "${first}${rest}")
  endforeach()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

# internalConstant(<identifier> <system name>): the line of AttributeIds.h that names the identifier.
function(internalConstant id name out)
  constantName(${name} constant)
  set(${out} "inline constexpr std::uint32_t ${constant} = ${id};  // ${name}\n" PARENT_SCOPE)
endfunction()

# engineFlag(<name> <out>): the bit of an attribute flag, as the IVI engine's header defines it.
function(engineFlag name out)
  file(STRINGS ${engineTypesFile} definition REGEX "^#define ${name} \\(1 << [0-9]+\\)$")
  if(NOT definition MATCHES "\\(1 << ([0-9]+)\\)$")
    message(FATAL_ERROR "${engineTypesFile} does not define ${name} as one bit")
  endif()
  math(EXPR bit "1 << ${CMAKE_MATCH_1}")
  set(${out} ${bit} PARENT_SCOPE)
endfunction()

# attributeNote(<name> <identifier> <type constant> <flags> <repeated-capability constant> <out>): the comment
# on a public identifier's line, "ViReal64, per channel, read/write, volts": its default when it is an
# enumerated attribute and its unit follow the access.
function(attributeNote name id type flags repeatedCapability out)
  if(NOT DEFINED catalogueKind_${name})
    message(FATAL_ERROR "${catalogueFile} has no row of ${name}")
  endif()
  string(REGEX REPLACE "^k" "" note "${type}")
  math(EXPR multiChannel "${flags} & ${multiChannelFlag}")
  if(DEFINED repeatedCapabilityName_${repeatedCapability})
    string(APPEND note ", per ${repeatedCapabilityName_${repeatedCapability}} instance")
  elseif(multiChannel)
    string(APPEND note ", per channel")
  else()
    string(APPEND note ", per session")
  endif()
  if(catalogueChannels_${name} STREQUAL "kSameOnEveryChannel")
    string(APPEND note ", the same on every channel")
  endif()
  math(EXPR notSupported "${flags} & ${notSupportedFlag}")
  math(EXPR notWritable "${flags} & ${notUserWritableFlag}")
  set(kind ${catalogueKind_${name}})
  if(notSupported OR kind STREQUAL "kUnsupported")
    string(APPEND note ", not supported")
  elseif(notWritable OR kind MATCHES "^k(Live)?ReadOnly$")
    string(APPEND note ", read-only")
  else()
    string(APPEND note ", read/write")
    defaultValueName(${name} ${id} defaultName)
    if(defaultName)
      string(APPEND note ", default ${defaultName}")
    endif()
  endif()
  if(DEFINED unit_${name})
    string(APPEND note ", ${unit_${name}}")
  endif()
  set(${out} "${note}" PARENT_SCOPE)
endfunction()

# defaultValueName(<name> <identifier> <out>): the name of the value the catalogue's row gives an enumerated
# attribute as its default; empty for another attribute, and for a default the row takes from the board.
function(defaultValueName name id out)
  set(${out} "" PARENT_SCOPE)
  if(NOT DEFINED catalogueDefault_${name} OR catalogueDefaultSource_${name} OR NOT DEFINED valuesOf_${id})
    return()
  endif()
  foreach(valueAndName IN LISTS valuesOf_${id})
    if(valueAndName MATCHES "^${catalogueDefault_${name}}:(.*)$")
      set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
    endif()
  endforeach()
endfunction()

# wrappedText(<text> <out>): a C comment of the text, its words on lines of at most 110 columns.
function(wrappedText text out)
  string(REPLACE " " ";" words "${text}")
  set(comment "/*")
  string(LENGTH "${comment}" lineLength)
  foreach(word IN LISTS words)
    string(LENGTH " ${word}" length)
    math(EXPR lineLength "${lineLength} + ${length}")
    if(lineLength GREATER 107)
      string(APPEND comment "\n *")
      string(LENGTH " * ${word}" lineLength)
    endif()
    string(APPEND comment " ${word}")
  endforeach()
  set(${out} "${comment} */\n" PARENT_SCOPE)
endfunction()

# wrappedComment(<first words> <out> <names...>): a C comment of the words and the names, separated by
# commas, on lines of at most 110 columns.
function(wrappedComment words out)
  set(text "/* ${words}")
  set(lineLength 0)
  string(LENGTH "${text}" lineLength)
  set(separator " ")
  foreach(name IN LISTS ARGN)
    string(LENGTH "${separator}${name}," length)
    math(EXPR lineLength "${lineLength} + ${length}")
    if(lineLength GREATER 107)
      string(APPEND text ",\n *")
      string(LENGTH " * ${name}" lineLength)
      set(separator " ")
    endif()
    string(APPEND text "${separator}${name}")
    set(separator ", ")
  endforeach()
  set(${out} "${text} */\n" PARENT_SCOPE)
endfunction()

# untakenNote(<name> <constant> <out> <value:name items...>): the comment naming the values of the attribute
# that its row of the boards' table leaves out; empty when the boards take every value.
function(untakenNote name constant out)
  set(taken ${boardValues_${constant}})
  if(keptEverywhere_${name})
    set(taken ${catalogueDefault_${name}})
  endif()
  set(untaken "")
  set(numbers "")
  set(defaultName "")
  foreach(valueAndName IN LISTS ARGN)
    string(REPLACE ":" ";" valueAndName "${valueAndName}")
    list(GET valueAndName 0 value)
    list(GET valueAndName 1 valueName)
    list(APPEND numbers ${value})
    if(NOT "${taken}" STREQUAL "" AND NOT value IN_LIST taken)
      list(APPEND untaken ${valueName})
    endif()
    if(value STREQUAL "${catalogueDefault_${name}}")
      set(defaultName ${valueName})
    endif()
  endforeach()
  foreach(value IN LISTS boardValues_${constant})
    if(NOT value IN_LIST numbers)
      message(FATAL_ERROR "${boardValuesFile}: ${name} has no value ${value}")
    endif()
  endforeach()
  set(note "")
  if(untaken)
    wrappedComment("No board takes" note ${untaken})
  endif()
  if(keptWithoutRouting_${name} AND defaultName)
    string(APPEND note "/* A board without trigger routing takes only ${defaultName} */\n")
  endif()
  set(${out} "${note}" PARENT_SCOPE)
endfunction()

engineFlag(IVI_VAL_NOT_SUPPORTED notSupportedFlag)
engineFlag(IVI_VAL_NOT_USER_WRITABLE notUserWritableFlag)
engineFlag(IVI_VAL_MULTI_CHANNEL multiChannelFlag)

# The rows: {identifier, "name", type, flags, repeated capability}.
file(READ ${rowsFile} rowsText)
string(REGEX MATCHALL "{[0-9]+, \"[A-Z0-9_]+\"" rowStarts "${rowsText}")
string(REGEX MATCHALL "{[0-9]+, \"[A-Z0-9_]+\", kVi[A-Za-z0-9]+, 0x[0-9A-Fa-f]+,[ \t\r\n]*k[A-Za-z]+}" rows
       "${rowsText}")
list(LENGTH rowStarts rowCount)
list(LENGTH rows readableRowCount)
if(NOT rowCount EQUAL readableRowCount)
  message(FATAL_ERROR "${rowsFile}: ${rowCount} rows, of which ${readableRowCount} read as "
                      "{identifier, \"name\", type, flags, repeated capability}")
endif()
# A list item holds no brackets or semicolons: the constant's own are matched by "." and left out.
string(REGEX MATCHALL "constexpr char k[A-Za-z]+.. = \"[A-Za-z]+\"" repeatedCapabilities "${rowsText}")
foreach(definition IN LISTS repeatedCapabilities)
  string(REGEX REPLACE "constexpr char (k[A-Za-z]+).. = \"([A-Za-z]+)\"" "\\1;\\2" constantAndName
                       "${definition}")
  list(GET constantAndName 0 constant)
  list(GET constantAndName 1 repeatedCapabilityName_${constant})
endforeach()

# The catalogue's rows of the public attributes: catalogueKind_<name> holds the row's kind and
# catalogueChannels_<name> its channel rule, when the row gives one.
file(READ ${catalogueFile} catalogueText)
string(REGEX MATCHALL "{attributeId::k[A-Za-z0-9]+,[ \t\r\n]*\"[A-Z0-9_]+\",[^}]*}" catalogueRows "${catalogueText}")
foreach(row IN LISTS catalogueRows)
  if(NOT row MATCHES "\"([A-Z0-9_]+)\",[ \t\r\n]*k[A-Za-z0-9]+,[ \t\r\n]*(k[A-Za-z]+),")
    message(FATAL_ERROR "${catalogueFile}: a row reads \"${row}\", not {identifier, \"name\", type, kind, ...}")
  endif()
  set(catalogueKind_${CMAKE_MATCH_1} ${CMAKE_MATCH_2})
  set(rowName ${CMAKE_MATCH_1})
  if(row MATCHES "ChannelRule::(k[A-Za-z]+)")
    set(catalogueChannels_${rowName} ${CMAKE_MATCH_1})
  endif()
  if(row MATCHES "\",[ \t\r\n]*k[A-Za-z0-9]+,[ \t\r\n]*k[A-Za-z]+,[ \t\r\n]*(-?[0-9]+)[,}]")
    set(catalogueDefault_${rowName} ${CMAKE_MATCH_1})
  endif()
  if(row MATCHES "DefaultSource::(k[A-Za-z]+)")
    if(NOT CMAKE_MATCH_1 STREQUAL "kLiteral")
      set(catalogueDefaultSource_${rowName} ${CMAKE_MATCH_1})
    endif()
  endif()
endforeach()

# The value names of the translator's table: valuesOf_<identifier> holds "<value>:<name>" items, and a name
# stands for one value in every attribute that takes it.
file(STRINGS ${valueNamesFile} valueNameLines)
set(enumeratedIds "")
foreach(line IN LISTS valueNameLines)
  if(line MATCHES "^    \\[\"([0-9A-F]+)\"\\] = {")
    math(EXPR attributeId "0x${CMAKE_MATCH_1}")
  elseif(line MATCHES "^            \\[\"(-?[0-9]+)\"\\] = \"([^\"]*)\",$")
    set(value ${CMAKE_MATCH_1})
    set(valueName "${CMAKE_MATCH_2}")
    if(NOT valueName MATCHES "^QXFGEN_VAL_[A-Z0-9_]+$")
      message(FATAL_ERROR "${valueNamesFile}: value ${value} of attribute ${attributeId} is \"${valueName}\"; "
                          "give it a public name, QXFGEN_VAL_...")
    endif()
    if(DEFINED valueOf_${valueName} AND NOT valueOf_${valueName} EQUAL value)
      message(FATAL_ERROR "${valueNamesFile}: ${valueName} is ${valueOf_${valueName}} and ${value}")
    endif()
    set(valueOf_${valueName} ${value})
    list(APPEND valuesOf_${attributeId} "${value}:${valueName}")
    list(APPEND enumeratedIds ${attributeId})
  endif()
endforeach()
list(REMOVE_DUPLICATES enumeratedIds)

# The attributes a default enforcer keeps at their default: keptEverywhere_<name> on every board,
# keptWithoutRouting_<name> on a board without trigger routing.
file(STRINGS ${enforcedFile} enforcedLines)
set(enforcedTable "")
foreach(line IN LISTS enforcedLines)
  if(line MATCHES "^constexpr EnforcedAttribute (k[A-Za-z]+)Table")
    set(enforcedTable ${CMAKE_MATCH_1})
  elseif(line MATCHES "^    {attributeId::k[A-Za-z0-9]+, \"([A-Z0-9_]+)\", k[A-Za-z]+},$")
    set(enforcedName ${CMAKE_MATCH_1})
    if(enforcedTable MATCHES "WithoutTriggerRouting$")
      set(keptWithoutRouting_${enforcedName} ON)
    else()
      set(keptEverywhere_${enforcedName} ON)
    endif()
  endif()
endforeach()

# The boards' table: boardValues_<constant> holds the values the boards take of the attribute kConstant.
file(STRINGS ${boardValuesFile} boardValueRows REGEX "^X")
foreach(row IN LISTS boardValueRows)
  if(NOT row MATCHES "^X\\((k[A-Za-z0-9]+), (-?[0-9.]+(, -?[0-9.]+)*)\\)$")
    message(FATAL_ERROR "${boardValuesFile}: \"${row}\" is not X(constant, values...)")
  endif()
  set(boardConstant ${CMAKE_MATCH_1})
  string(REPLACE ", " ";" boardValues_${boardConstant} "${CMAKE_MATCH_2}")
endforeach()

# The notes: unit_<name> holds the unit of the attribute's value, notes_<name> the notes under its values.
file(STRINGS ${notesFile} noteLines REGEX "^[^#]")
set(notedNames "")
foreach(line IN LISTS noteLines)
  if(NOT line MATCHES "^([A-Z0-9_]+_ATTR_[A-Z0-9_]+) (unit|note) ([^;]+)$")
    message(FATAL_ERROR "${notesFile}: \"${line}\" is not <name> unit|note <text, no semicolon>")
  endif()
  if(CMAKE_MATCH_2 STREQUAL "unit")
    set(unit_${CMAKE_MATCH_1} "${CMAKE_MATCH_3}")
  else()
    list(APPEND notes_${CMAKE_MATCH_1} "${CMAKE_MATCH_3}")
  endif()
  list(APPEND notedNames ${CMAKE_MATCH_1})
endforeach()

file(STRINGS ${catalogueOnlyFile} catalogueOnlyRows REGEX "^[0-9]+ [A-Z0-9_]+$")
# The public header stays plain C of any standard: block comments only. Its lines are as written here.
set(header [=[
/* Generated by foundation/constants/GenerateAttributeIds.cmake from the driver's attribute table and the
 * value names of its error texts: do not edit. */
/* clang-format off */
#ifndef QX_FGEN_VELMAR_ATTRIBUTES_H
#define QX_FGEN_VELMAR_ATTRIBUTES_H

/* The attribute identifiers of the driver, for the qxFgenVelmar_SetAttribute and GetAttribute functions.
 * Beside each: the type of its value, which names the typed function to call; what it is set on (a
 * channel, the whole session, or an instance of a repeated capability: "Marker0" to "Marker3" of
 * MarkerEvents, "ScriptTrigger0" to "ScriptTrigger3" of ScriptTriggers, "AUX0" of PowerEnableTerminal);
 * "the same on every channel" where the channels of a session may not differ (a value set on some
 * channels only is refused by the next commit with 0xBFFA2003 until every channel holds it); what a read
 * and a write answer: "read/write", "read-only" (a write is refused with 0xBFFA000D), "not supported" (a
 * read and a write are refused with 0xBFFA0012); for an enumerated attribute that is written, the value a
 * new session gives it ("default"); and the unit of a number's value. */

]=])
set(internalHeader [=[
// Generated by foundation/constants/GenerateAttributeIds.cmake from the driver's attribute tables: do not edit.
#pragma once

#include <cstdint>

// Every attribute identifier of the driver's attribute catalogue, public and internal, each beside its
// system name.
namespace qxVelmarQXFgenPlugin::attributeId {

]=])
set(enumerationsHeader [=[
// Generated by foundation/constants/GenerateAttributeIds.cmake from the value names of the driver's error
// texts: do not edit.
#pragma once

#include <cstdint>
#include <span>

#include "foundation/constants/AttributeIds.h"

// clang-format off
// The values of every enumerated public attribute: those the translator's attribute table names, and so
// those a refusal can list by their public names.
namespace qxVelmarQXFgenPlugin::attributeEnumerations {

struct Enumeration {
    std::uint32_t id;
    std::span<const std::int32_t> values;
};

]=])
set(enumerationRows "")
set(enumeratedRows "")
set(unclaimedIds ${enumeratedIds})
foreach(row IN LISTS rows)
  string(REGEX REPLACE "{([0-9]+), \"([A-Z0-9_]+)\", (kVi[A-Za-z0-9]+), (0x[0-9A-Fa-f]+),[ \t\r\n]*(k[A-Za-z]+)}"
                       "\\1;\\2;\\3;\\4;\\5" fields "${row}")
  list(GET fields 0 id)
  list(GET fields 1 name)
  if(NOT name MATCHES "_INTERNAL_")
    list(GET fields 2 type)
    list(GET fields 3 flags)
    list(GET fields 4 repeatedCapability)
    attributeNote(${name} ${id} ${type} ${flags} ${repeatedCapability} note)
    string(APPEND header "#define ${name} ${id} /* ${note} */\n")
    if(DEFINED valuesOf_${id})
      list(APPEND enumeratedRows "${id}:${name}")
      list(REMOVE_ITEM unclaimedIds ${id})
    endif()
  endif()
  internalConstant(${id} ${name} line)
  string(APPEND internalHeader "${line}")
endforeach()
foreach(notedName IN LISTS notedNames)
  if(NOT header MATCHES "\n#define ${notedName} ")
    message(FATAL_ERROR "${notesFile}: ${notedName} is no public attribute of ${rowsFile}")
  endif()
endforeach()
if(unclaimedIds)
  message(FATAL_ERROR "${valueNamesFile} names values of ${unclaimedIds}, which no public row of ${rowsFile} "
                      "registers")
endif()

string(APPEND header [=[

/* The values of the enumerated attributes, under the attribute that takes them: the names the driver's
 * error texts give them. "No board takes" under an attribute names the values the boards of this driver
 * never take, whatever else is set: a Set of one, a Check of it and a configuration function that writes it
 * are refused at once and change nothing, with one code and text. A Check of any value answers what its Set
 * and the commit after it would, code and text, also while another attribute holds a value the commit
 * refuses: unless the value resolves that tie, the Check answers its refusal, naming the other attribute.
 * "Reads back as" names what a read answers after a Set of a value that the driver replaces by another. */
]=])
set(definedNames "")
foreach(enumeratedRow IN LISTS enumeratedRows)
  string(REPLACE ":" ";" idAndName "${enumeratedRow}")
  list(GET idAndName 0 id)
  list(GET idAndName 1 name)
  set(values ${valuesOf_${id}})
  list(SORT values COMPARE NATURAL)
  constantName(${name} constant)
  set(numbers ${values})
  list(TRANSFORM numbers REPLACE ":.*" "")
  list(JOIN numbers ", " numbers)
  string(APPEND enumerationsHeader "inline constexpr std::int32_t ${constant}Values[] = {${numbers}};\n")
  string(APPEND enumerationRows "    {attributeId::${constant}, ${constant}Values},\n")
  set(definitions "")
  set(namesAbove "")
  foreach(valueAndName IN LISTS values)
    string(REPLACE ":" ";" valueAndName "${valueAndName}")
    list(GET valueAndName 0 value)
    list(GET valueAndName 1 valueName)
    if(valueName IN_LIST definedNames)
      list(APPEND namesAbove ${valueName})
    else()
      string(APPEND definitions "#define ${valueName} ${value}\n")
      list(APPEND definedNames ${valueName})
    endif()
  endforeach()
  untakenNote(${name} ${constant} untakenNote ${values})
  foreach(text IN LISTS notes_${name})
    string(REGEX MATCHALL "QXFGEN_VAL_[A-Z0-9_]+" notedValues "${text}")
    foreach(notedValue IN LISTS notedValues)
      if(NOT "${values}" MATCHES "(^|;)-?[0-9]+:${notedValue}(;|$)")
        message(FATAL_ERROR "${notesFile}: ${notedValue} is no value of ${name}")
      endif()
    endforeach()
    wrappedText("${text}" wrappedNote)
    string(APPEND untakenNote "${wrappedNote}")
  endforeach()
  unset(notes_${name})
  if(namesAbove AND definitions)
    wrappedComment("${name}: these and, defined above," comment ${namesAbove})
  elseif(namesAbove)
    wrappedComment("${name}: defined above," comment ${namesAbove})
  else()
    set(comment "/* ${name} */\n")
  endif()
  string(APPEND header "\n${comment}${untakenNote}${definitions}")
endforeach()

foreach(notedName IN LISTS notedNames)
  if(DEFINED notes_${notedName})
    message(FATAL_ERROR "${notesFile}: a note of ${notedName}, which has no values to stand under")
  endif()
endforeach()

# The terminal names: each group's heading, the comment right above its first row, then its rows.
string(APPEND header [=[

/* The terminal and clock-source names the driver takes as the value of a text attribute and shows in its
 * messages. */
]=])
file(STRINGS ${terminalNamesFile} terminalNameLines)
set(heading "")
foreach(line IN LISTS terminalNameLines)
  if(line MATCHES "^// (.*)$")
    set(heading "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^X\\(k[A-Za-z0-9]+, ([A-Z0-9_]+), (\"[^\"]*\")\\)$")
    if(heading)
      string(APPEND header "\n/* ${heading} */\n")
      set(heading "")
    endif()
    string(APPEND header "#define QXFGEN_VAL_${CMAKE_MATCH_1}_STR ${CMAKE_MATCH_2}\n")
  elseif(line STREQUAL "")
    set(heading "")
  else()
    message(FATAL_ERROR "${terminalNamesFile}: \"${line}\" is not X(constant, NAME, \"name\")")
  endif()
endforeach()

string(APPEND internalHeader "\n// Without an IVI registration.\n")
foreach(row IN LISTS catalogueOnlyRows)
  string(REPLACE " " ";" idAndName "${row}")
  internalConstant(${idAndName} line)
  string(APPEND internalHeader "${line}")
endforeach()
string(APPEND header "\n#endif\n/* clang-format on */\n")
string(APPEND enumerationsHeader "\ninline constexpr Enumeration kEnumerations[] = {\n${enumerationRows}};\n"
       "\n}  // namespace qxVelmarQXFgenPlugin::attributeEnumerations\n// clang-format on\n")
string(APPEND internalHeader "\n}  // namespace qxVelmarQXFgenPlugin::attributeId\n")

if(CHECK)
  foreach(pair "headerFile;header" "internalHeaderFile;internalHeader" "enumerationsHeaderFile;enumerationsHeader")
    list(GET pair 0 fileVariable)
    list(GET pair 1 textVariable)
    file(READ ${${fileVariable}} current)
    if(NOT current STREQUAL ${textVariable})
      message(FATAL_ERROR "${${fileVariable}} does not match the attribute table; run cmake -P ${CMAKE_CURRENT_LIST_FILE}")
    endif()
  endforeach()
else()
  file(WRITE ${headerFile} "${header}")
  file(WRITE ${internalHeaderFile} "${internalHeader}")
  file(WRITE ${enumerationsHeaderFile} "${enumerationsHeader}")
endif()
