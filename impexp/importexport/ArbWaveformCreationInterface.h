#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qxFgenImportExport {

// The sparse marker a listed waveform carries: its name, sample indexes and destination terminal (empty:
// disabled).
struct ListedSparseMarker {
    std::string name;
    std::vector<std::uint32_t> indexes;
    std::string destination;
};

// One arbitrary waveform an attribute-configuration document lists: the handle it had, its channel list,
// the file it was read from (byte order 0 little-endian, 1 big-endian; file type 1 16-bit samples,
// 2 64-bit floating-point samples) and the sparse marker it carries, if any.
struct ListedWaveform {
    std::int32_t handle = 0;
    std::string channels;
    std::string fileName;
    std::int32_t byteOrder = 0;
    std::int32_t fileType = 0;
    std::optional<ListedSparseMarker> sparseMarker;
};

// The waveforms of one document once checked: everything their creation needs, their samples included.
class CheckedWaveformsInterface {
public:
    virtual ~CheckedWaveformsInterface() = default;
    // Verifies the session's settings as they will stand once these waveforms replace the session's:
    // raises what the verify after their creation would raise, so that the import refuses it before the
    // memory is cleared. Leaves the settings as they were, to be verified again.
    virtual void verifySettings() = 0;
    // Creates every waveform under its handle, in the memory the import has cleared of every waveform.
    virtual void create() = 0;
};

// What an attribute-configuration import needs of a driver session to re-create the listed arbitrary
// waveforms.
class ArbWaveformCreationInterface {
public:
    virtual ~ArbWaveformCreationInterface() = default;
    // Checks the waveforms of a document (unique handles in ascending order) together, as their creation
    // into a memory cleared of every waveform would check them, reading each file once; raises what the
    // creation would raise and changes nothing.
    virtual std::unique_ptr<CheckedWaveformsInterface> checkWaveforms(
        const std::vector<ListedWaveform>& waveforms) = 0;
    // The waveforms of the session's own export, each the session's waveform of its handle with the length
    // it was made with: no file is read, so that a file moved since makes no export wrong. They can only
    // verify settings; their creation is refused.
    virtual std::unique_ptr<CheckedWaveformsInterface> checkWaveformsAsMade(
        const std::vector<ListedWaveform>& waveforms) = 0;
};

}  // namespace qxFgenImportExport
