#!/usr/bin/env bash
# Fails when product code writes an error-constant expression as a literal ("(((-2147483647L-1) +
# 0x3FFA0000L) + 0x10)", a code as a quoted decimal "-1074118504", ...) instead of taking it from the error
# catalogue (foundation/qxerr/ErrorCatalogue.def). Tests are exempt: they assert the texts byte for byte.
# The files listed below still paste theirs and are being moved to the catalogue; the list only shrinks.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

not_yet_moved=(
  api/OptionStringLanguage.cpp
  attributes/iviFgen/conversion.cpp
  attributes/lockstep/conversion.cpp
  builders/VectorChoiceBuilder.h
  builders/components/arbseq/ArbSequenceRequirementsBuilder.cpp
  builders/components/arbwfm/ArbWfmRepeatCountCheckBuilder.cpp
  builders/components/common/ClockingBuilder.cpp
  builders/components/common/ImpedanceFactorBuilder.cpp
  builders/components/common/MultiChannelOutputModeEnforcerBuilder.cpp
  builders/components/common/SignalPathBuilder.cpp
  builders/components/common/StreamingWaveformNameBuilder.cpp
  builders/components/freqlist/FrequencyListBuilder.cpp
  builders/components/stdfunc/NCOBufferBuilder.cpp
  builders/components/stdfunc/StdFuncTriggerModeEnforcerBuilder.cpp
  builders/settings/NcoFrequencyCalculator.cpp
  builders/settings/NcoSquareWaveCalculator.cpp
  builders/utilities/ChoiceEntries.h
  builders/utilities/RangeChecks.cpp
  cal/CalExportCall.cpp
  cal/CalSessionExports.cpp
  cal/CalValueChecks.cpp
  experts/ExpertErrors.h
  experts/ExpertHelper.cpp
  experts/OnTheFlyAttributeExpert.cpp
  experts/VelmarQXFgenExpertOperations.cpp
  experts/components/stdfunc/StdFuncExpert.cpp
  hardware/BitfilePathLookup.cpp
  impexp/importexport/AttributeFacade.cpp
  impexp/importexport/ImportExportErrors.h
  impexp/importexport/JSONAttributeContainer.cpp
  impexp/importexport/JSONAttributeFacade.cpp
  iviPlugin/session/ChannelCapabilityInfoManager.cpp
  iviPlugin/session/Session.cpp
  iviPlugin/session/SessionQueries.cpp
  iviPlugin/session/SystemAPIHelper.cpp
  iviPlugin/session/ViSessionManager.cpp
  miivi/errors/NullParameter.cpp
  qxVelmarCalData/InvalidSelector.cpp
  qxslid/ChannelStrings.cpp
  session/AttributeStrings.cpp
)

pattern='2147483647L-1|"-107[0-9]{7}"'
found=$(git ls-files -- '*.h' '*.hpp' '*.c' '*.cc' '*.cpp' ':!:tests/' | xargs grep -lE "$pattern" || true)
status=0
for file in $found; do
  listed=0
  for allowed in "${not_yet_moved[@]}"; do
    [[ "$file" == "$allowed" ]] && listed=1 && break
  done
  if [[ $listed == 0 ]]; then
    grep -nE "$pattern" "$file" | sed "s|^|$file:|" >&2
    status=1
  fi
done
if [[ $status != 0 ]]; then
  echo "error-constant expressions written outside the error catalogue (raise them through its entries)" >&2
fi
exit $status
