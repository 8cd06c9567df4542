#pragma once

#include <cstdint>

#include "foundation/qxerr/Status.h"
#include "foundation/qxhtl/BasicString.h"
#include "miivi/iviwrapper/IviWrapperInterface.h"

namespace miivi {

class RevisionQueryInterface {
public:
    virtual ~RevisionQueryInterface() = default;
    virtual void driverRevision(IviWrapperInterface& wrapper, char* buffer) = 0;
    virtual void formatRevision(IviWrapperInterface& wrapper) = 0;
    virtual void majorVersion(std::int32_t* value) = 0;
    virtual void minorVersion(std::int32_t* value) = 0;
};

// The driver's revision, read from the version file the installation ships:
// <datarootdir>/<directory>/version/<component>.txt ("qxModInst" without a directory). Its text is
// "major.minor.rest"; every value operation reads the file again, and a missing file throws 0xBFFA9171.
class RevisionQuery : public RevisionQueryInterface {
public:
    RevisionQuery(const char* component, const char* directory)
        : component_(component), directory_(directory) {}

    // Attribute IVI_ATTR_SPECIFIC_DRIVER_REVISION of the adapter's session into a 256-byte buffer.
    void driverRevision(IviWrapperInterface& wrapper, char* buffer) override;
    // Hands the version text (at most 255 characters) to the engine from inside a string read callback.
    void formatRevision(IviWrapperInterface& wrapper) override;
    void majorVersion(std::int32_t* value) override;
    void minorVersion(std::int32_t* value) override;

    // Installs the read callbacks of the revision and the major and minor version on a new session and
    // marks the three attributes with flag 0x4000. Engine failures throw.
    static void registerCallbacks(IviWrapperInterface& wrapper);

private:
    void versionText(qxhtl::BasicString& text) const;

    const char* component_;
    const char* directory_;
};

// The whole content of the version file of `component` in `directory`; 0xBFFA9171 (code only) when it
// cannot be opened. Nothing when the status already holds an error.
void readVersionFile(const char* component, const char* directory, qxhtl::BasicString& text,
                     qxerr::Status& status);
void readModuleVersion(const char* component, qxhtl::BasicString& text, qxerr::Status& status);

}  // namespace miivi
