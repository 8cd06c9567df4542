#pragma once

#include <memory>

#include "impexp/importexport/ArbWaveformCreationInterface.h"
#include "impexp/importexport/ImportableConfigurationEntityParserInterface.h"

namespace qxFgenImportExport {

// The "arbitraryWaveforms" entity of an import: re-creates every listed waveform from its file, under
// its handle, on its channels carried over to the session, in ascending handle order; of two entries
// with one handle the later counts. The check hands the whole list to the creator, whose answer, with
// every file's samples, the parser keeps for the parse of the same document. The creator (the driver
// session) is not owned and outlives the parser.
class ArbWaveformJSONParser : public impexp::ImportableConfigurationEntityParserInterface {
public:
    // Where the check finds the listed waveforms: in their files, or, for the session's own export, among
    // the waveforms the session made.
    enum class Source { kFiles, kAsMade };

    explicit ArbWaveformJSONParser(ArbWaveformCreationInterface& creator, Source source = Source::kFiles)
        : creator_(&creator), source_(source) {}

    // Raises 0xBFFA0010 for a handle outside 32 bits, a "fileType" other than 1 or 2, a "byteOrder" other
    // than 0 or 1, a sparse-marker index outside 32 bits unsigned, or a channel, file, marker or
    // destination name holding NUL; then what the creator's check raises for the waveforms together.
    void check(const boost::shared_ptr<rapidjson::Document>& document, const impexp::ChannelMap& channelMap,
               impexp::AttributeValueRetargeterMap& retargeters,
               impexp::DeviceNameIterator documentNamesBegin, impexp::DeviceNameIterator documentNamesEnd,
               impexp::DeviceNameIterator sessionNamesBegin) override;
    // Verifies the session's settings against the waveforms the check found (0xBFFA9178 before a check).
    void verifySettings();
    // Creates the waveforms the check of this document found, checking first when it has not; the samples
    // created are those the check read.
    void parse(const boost::shared_ptr<rapidjson::Document>& document, impexp::ChannelMap channelMap,
               impexp::AttributeValueRetargeterMap& retargeters,
               impexp::DeviceNameIterator documentNamesBegin, impexp::DeviceNameIterator documentNamesEnd,
               impexp::DeviceNameIterator sessionNamesBegin) override;

private:
    ArbWaveformCreationInterface* creator_;
    Source source_;
    std::unique_ptr<CheckedWaveformsInterface> checked_;
    boost::shared_ptr<rapidjson::Document> checkedDocument_;
};

}  // namespace qxFgenImportExport
