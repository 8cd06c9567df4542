/*
 * Reads the driver's version text from an installed file and serves it to the IVI engine as three
 * attributes. registerCallbacks installs the read callbacks; when one is called,
 * runRevisionCallback locks the session, builds a RevisionQuery and runs the matching operation on
 * it. Nothing read is kept between calls. The file helpers report through a status, versionText
 * turns that into an exception, and the callback turns the exception into the code it returns.
 */
#include "miivi/revision/RevisionQuery.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/ErrorCodes.h"
#include "foundation/qxerr/Exception.h"
#include "foundation/qxsysq/InstallDirectories.h"
#include "miivi/attributes/IviSessionLock.h"
#include "miivi/errors/ExceptionReporting.h"
#include "miivi/errors/NullParameter.h"
#include "miivi/iviwrapper/IviWrapper.h"
#include "miivi/session/LanguageAccessor.h"

namespace miivi {
namespace {

constexpr std::int32_t kVersionFileNotFound = qxerr::catalogue::kErrorVersionFileNotFound.code;
constexpr char kModuleVersionDirectory[] = "qxModInst";
constexpr char kDriverComponent[] = "qxFgen6634";
constexpr char kDriverDirectory[] = "qx-fgen";
constexpr ViInt32 kRevisionAttributeFlag = 0x4000;
constexpr std::size_t kRevisionBufferSize = 256;

// unique_ptr calls this only for a non-null pointer, so a failed fopen never reaches fclose.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// The leading number of text up to its first '.'.
std::int32_t leadingNumber(std::string_view text) {
    // strtoul needs a terminated string, which a view does not promise, hence the copy. "21.3.1"
    // gives 21; text without a leading number gives 0.
    const std::string field(text.substr(0, text.find('.')));
    return static_cast<std::int32_t>(std::strtoul(field.c_str(), nullptr, 10));
}

// "21.3.1" gives "3.1", from which leadingNumber takes 3; text without a dot gives an empty view
// and so minor version 0. The result points into the caller's text, which must outlive it.
std::string_view afterFirstDot(std::string_view text) {
    const std::size_t dot = text.find('.');
    return dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
}

// Stores the failure of a read callback as the session's error information (the session's own when the
// callback got that far, else that of no session).
void reportFailure(ViSession handle, qxerr::Status& status) {
    IviWrapper wrapper(handle);
    ZylWrapper translator;
    reportExceptionToIvi(status, wrapper, translator, getLanguageAccessor().getLanguage(wrapper), 0x40000000);
}

// A failed read is reported in the inner handler, while the session lock is still held. Failures
// of the adapter, the lock or that report itself reach the outer handlers, after the lock is
// released, and are reported without a session. An exception not derived from std::exception
// yields only the generic code.
template <class Read>
ViStatus runRevisionCallback(ViSession vi, Read read) noexcept {
    qxerr::Status status;
    try {
        IviWrapper wrapper(vi);
        const IviSessionLock lock(wrapper);
        try {
            RevisionQuery query(kDriverComponent, kDriverDirectory);
            read(query, wrapper);
        } catch (const std::exception&) {
            reportFailure(vi, status);
        }
    } catch (const std::exception&) {
        reportFailure(VI_NULL, status);
    } catch (...) {
        qxerr::Status::setCode(status, ivierrors::ERR_GENERIC);
    }
    return status.code;
}

// The text goes to the engine through formatRevision, whereas the integer callbacks write through
// their value pointer.
ViStatus readRevision(ViSession vi, ViSession, ViConstString, ViAttr, ViConstString) {
    return runRevisionCallback(
        vi, [](RevisionQuery& query, IviWrapper& wrapper) { query.formatRevision(wrapper); });
}

ViStatus readMajorVersion(ViSession vi, ViSession, ViConstString, ViAttr, ViInt32* value) {
    return runRevisionCallback(vi, [value](RevisionQuery& query, IviWrapper&) { query.majorVersion(value); });
}

ViStatus readMinorVersion(ViSession vi, ViSession, ViConstString, ViAttr, ViInt32* value) {
    return runRevisionCallback(vi, [value](RevisionQuery& query, IviWrapper&) { query.minorVersion(value); });
}

// ORs the flag into those already present, so that they survive: 0x1 becomes 0x4001.
void addRevisionFlag(IviWrapperInterface& wrapper, ViAttr id) {
    IviAttrFlags flags = 0;
    wrapper.GetAttributeFlags(id, &flags, false);
    wrapper.SetAttributeFlags(id, flags | kRevisionAttributeFlag, false);
}

}  // namespace

void readVersionFile(const char* component, const char* directory, qxhtl::BasicString& text,
                     qxerr::Status& status) {
    if (status.isError())
        return;
    qxhtl::BasicString path;
    qxsysq::getDataRootDir(path, status);
    for (const char* part : {"/", directory, "/version/", component, ".txt"})
        path.append(part, status);
    // One check covers the root lookup and the five appends.
    if (status.isError())
        return;
    // Drops whatever the caller's string held, since the loop below only appends.
    text.assign("", 0, status);
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "r"));
    if (!file) {
        qxerr::Status::setCode(status, kVersionFileNotFound);
        return;
    }
    char chunk[512];
    // A 600-byte file arrives as 512 and then 88 bytes; the zero count after them ends the loop.
    while (const std::size_t count = std::fread(chunk, 1, sizeof chunk, file.get()))
        text.append(chunk, chunk + count, status);
}

void readModuleVersion(const char* component, qxhtl::BasicString& text, qxerr::Status& status) {
    readVersionFile(component, kModuleVersionDirectory, text, status);
}

void RevisionQuery::versionText(qxhtl::BasicString& text) const {
    qxerr::Status status;
    if (directory_)
        readVersionFile(component_, directory_, text, status);
    else
        readModuleVersion(component_, text, status);
    if (status.isError())
        qxerr::throwStatus(status);
}

// Asks the engine for the attribute instead of reading the file here.
void RevisionQuery::driverRevision(IviWrapperInterface& wrapper, char* buffer) {
    throwIfNull(buffer);
    wrapper.GetAttributeViString(VI_NULL, IVI_ATTR_SPECIFIC_DRIVER_REVISION, 0, kRevisionBufferSize, buffer,
                                 false);
}

void RevisionQuery::formatRevision(IviWrapperInterface& wrapper) {
    qxhtl::BasicString text;
    versionText(text);
    char revision[kRevisionBufferSize];
    // The fixed "%s" keeps percent signs in the file's text literal.
    std::snprintf(revision, sizeof revision, "%s", text.c_str());
    wrapper.SetValInStringCallback(IVI_ATTR_SPECIFIC_DRIVER_REVISION, revision, false);
}

// The result is written last, so a failed read leaves *value unchanged.
void RevisionQuery::majorVersion(std::int32_t* value) {
    throwIfNull(value);
    qxhtl::BasicString text;
    versionText(text);
    *value = leadingNumber(text.c_str());
}

void RevisionQuery::minorVersion(std::int32_t* value) {
    throwIfNull(value);
    qxhtl::BasicString text;
    versionText(text);
    *value = leadingNumber(afterFirstDot(text.c_str()));
}

// A throw part-way leaves the attributes handled before it registered.
void RevisionQuery::registerCallbacks(IviWrapperInterface& wrapper) {
    wrapper.SetAttrReadCallbackViString(IVI_ATTR_SPECIFIC_DRIVER_REVISION, readRevision, false);
    addRevisionFlag(wrapper, IVI_ATTR_SPECIFIC_DRIVER_REVISION);
    wrapper.SetAttrReadCallbackViInt32(IVI_ATTR_SPECIFIC_DRIVER_MAJOR_VERSION, readMajorVersion, false);
    addRevisionFlag(wrapper, IVI_ATTR_SPECIFIC_DRIVER_MAJOR_VERSION);
    wrapper.SetAttrReadCallbackViInt32(IVI_ATTR_SPECIFIC_DRIVER_MINOR_VERSION, readMinorVersion, false);
    addRevisionFlag(wrapper, IVI_ATTR_SPECIFIC_DRIVER_MINOR_VERSION);
}

}  // namespace miivi
