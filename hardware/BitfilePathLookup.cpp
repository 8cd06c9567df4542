/*
 * Turns DriverSetup keys and a product code into the path of an FPGA bitfile. Both keys are read
 * first, then the choice is made from plain values, so it can be made without a parser too. A key
 * outranks the product code, and the table is consulted only when neither key is present. An empty
 * result is passed up as it is and stands for a board without a bitfile.
 */
#include "hardware/BitfilePathLookup.h"

#include <cctype>
#include <string_view>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/ErrorCodes.h"
#include "foundation/qxsysq/SysqWrapper.h"
#include "hardware/HardwareErrors.h"
#include "qxslid/DriverSetup.h"

namespace qxVelmarQXFgenPlugin {
namespace {

using hardwareErrors::IVI_ERROR_INVALID_VALUE;

constexpr char kBoardDirectory[] = "/QX ZEDo-6634/";

struct ProductBitfile {
    std::uint32_t firstCode;
    std::uint32_t lastCode;
    const char* file;
};

// Both ends of a row are inclusive, and the first matching row wins, so ranges must not overlap.
// Code 30934 lies within 30933 to 30936 and gives ZEDo-6614.gqbitx.
constexpr ProductBitfile kProductBitfiles[] = {
    {30755, 30755, "velmarDriverFpgaRevA325.gqbitx"},
    {30756, 30756, "velmarDriverFpgaRevA160.gqbitx"},
    {30866, 30866, "velmarDriverFpgaRevB160-1GB.gqbitx"},
    {30867, 30867, "velmarDriverFpgaRevB325-1GB.gqbitx"},
    {30933, 30936, "ZEDo-6614.gqbitx"},
    {30937, 30937, "ZEDo-6634-1CH.gqbitx"},
    {30938, 30938, "ZEDo-6634-2CH.gqbitx"},
};

// A DriverSetup key that names a bitfile, with the comment that refuses a value that is no plain name.
struct BitfileKey {
    const char* key;
    const char* refusal;
};

constexpr BitfileKey kBitfileKey{"Bitfile", "Bitfile must be a file name without a folder."};
constexpr BitfileKey kQXBitfileKey{"QXBitfile", "QXBitfile must be a file name without a folder."};

bool isTrailingJunk(char c) {
    return c == '\0' || c == '/' || std::isspace(static_cast<unsigned char>(c));
}

// Trailing white space, NULs and slashes off, then leading white space.
std::string trimDirectory(std::string directory) {
    // Slashes are taken off at the end only. A leading slash stays, which keeps an absolute path
    // absolute, and a string made up of nothing but junk ends up empty.
    while (!directory.empty() && isTrailingJunk(directory.back()))
        directory.pop_back();
    std::size_t start = 0;
    while (start < directory.size() && std::isspace(static_cast<unsigned char>(directory[start])))
        ++start;
    return directory.substr(start);
}

// A value that could leave the folder it names a file in is refused.
const std::string& plainFileName(const std::string& value, const BitfileKey& key) {
    // The explicit length of 2 keeps the NUL in the search set; a view built from the literal
    // alone would stop before it. A NUL in a name would cut the path short once it is handed on as
    // a C string.
    const bool plain =
        value.find_first_of(std::string_view("/\0", 2)) == std::string::npos && value != "." && value != "..";
    if (!plain)
        QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE_IVI, [&](qxerr::ElaborationBuilder& b) {
            b.addComment(key.refusal).addUsageString("kUsageTypeValue", value);
        });
    return value;
}

}  // namespace

std::string getBitfilePath(qxslid::DriverSetupParser& parser, std::uint32_t productCode) {
    const std::optional<std::string> bitfile = readDriverSetupValue(parser, kBitfileKey.key);
    const std::optional<std::string> qxBitfile = readDriverSetupValue(parser, kQXBitfileKey.key);
    return chooseBitfilePath(bitfile, qxBitfile, productCode);
}

std::string chooseBitfilePath(const std::optional<std::string>& bitfile,
                              const std::optional<std::string>& qxBitfile, std::uint32_t productCode) {
    if (bitfile && qxBitfile)
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorBothBitfileKeys, [](qxerr::ElaborationBuilder& b) {
            b.addComment("can't have both Bitfile and QXBitfile specified");
        });
    // Tested before the product code, so a named file is used even for a code that has no bitfile
    // or is not in the table.
    if (bitfile)
        return kBoardDirectory + plainFileName(*bitfile, kBitfileKey);
    if (qxBitfile)
        return buildBitfilePath(plainFileName(*qxBitfile, kQXBitfileKey));
    if (productCode == kProductCodeWithoutBitfile)
        return {};
    return bitfileForProductCode(productCode);
}

std::string buildBitfilePath(const std::string& fileName) {
    // The folder loses its final slash here because kBoardDirectory brings its own; a data root of
    // "/data" gives "/data/qx-fgen/bitfiles/QX ZEDo-6634/" and the file name.
    return trimDirectory(qxsysq::SysqWrapper_Linux().getDataRootDir() + "/qx-fgen/bitfiles/") +
           kBoardDirectory + fileName;
}

std::string bitfileForProductCode(std::uint32_t productCode) {
    for (const ProductBitfile& row : kProductBitfiles)
        if (productCode >= row.firstCode && productCode <= row.lastCode)
            return buildBitfilePath(row.file);
    QXERR_THROW_ENTRY(qxerr::catalogue::kErrorSoftwareFault,
                      [](qxerr::ElaborationBuilder& b) { b.addComment("unknown product code.. "); });
}

}  // namespace qxVelmarQXFgenPlugin
