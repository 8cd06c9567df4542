#!/usr/bin/env python3
"""CheckErrorConstantsTest.py <check-error-constants.sh> <repository root>"""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

SCRIPT, ROOT = sys.argv[1:3]

# What the check lets pass: raises through the catalogue, codes named, numbers only in comments, sites
# built on an entry's text, and the files it leaves alone.
CLEAN = {
    "api/Exports.cpp": (
        "// Refused with 0xBFFA0010 (ERR_INVALID_VALUE); qxerr::errorCode(16) is the same code.\n"
        "/* Answers\n * 0x3FFA9003 when cut. */\n"
        "Status status;  // 0xBFFA0058 for a null name\n"
        "QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE_ivierrors);\n"
        "QXERR_RAISE_FORWARDED(status, code, qxerr::forwarded::code);\n"
        "constexpr std::int32_t kInvalid = qxerr::catalogue::ERR_INVALID_VALUE.code;\n"
        "if (length >= 0x3FFFFFFF || offset == 0xBFFA || scale > 1.5e3) return;\n"
        "constexpr ViStatus kMapped = qxerr::errorCode(offset);\n"
        "refuse(attribute, QXERR_FORWARDED_SITE(qxerr::forwarded::errorCode));\n"
        "return QXERR_ENTRY_SITE(qxerr::catalogue::qxapalerr_memoryFull);\n"),
    "qxWfmScriptCompiler/Lexer.cpp": (
        "QXWSC_THROW_AT(qxwfmscriptcompiler_errors::kErrorKeywordExpectedInScript, line, column,\n"
        "               [&](qxerr::ElaborationBuilder& builder) {\n"
        '                   builder.addUsageString("kUsageTypeBadValue", "x");\n'
        "               });\n"),
    "config-plugin/Sites.cpp": (
        'constexpr qxerr::ErrorSite kPlain{"sysapicpp/Item", 21, qx::identity::kComponentName, nullptr};\n'
        "constexpr qxerr::ErrorSite kMemory{kFile, 32, qx::identity::kComponentName,\n"
        "                                   qxerr::catalogue::qxapalerr_memoryFull.errorConstant};\n"
        "qxerr::ErrorSite siteOf(const char* file, int line, const char* component, const char* text);\n"
        "constexpr qxerr::ErrorSite siteAt(std::int32_t line, const qxerr::CatalogueEntry& entry) {\n"
        "    return {kFile, line, qx::identity::kComponentName, entry.errorConstant};\n"
        "}\n"
        "auto forwardedAt = [](int line, const qxerr::ForwardedConstant* forwarded) -> qxerr::ErrorSite {\n"
        "    return {kFile, line, nullptr, forwarded->errorConstant};\n"
        "};\n"
        "constexpr qxerr::ErrorSite kSchema = siteAt(104, qxerr::catalogue::kErrorInvalidSchema);\n"
        'constexpr char kKey[] = "invalidSchema";  // a text of no row\n'
        "#define PLAIN_SITE \\\n"
        "    static constexpr ::qxerr::ErrorSite site{__FILE__, __LINE__, kComponentName, \\\n"
        "                                             nullptr};\n"),
    "bench/foundation/TranslateBench.cpp": 'raise(status, kDeviceIsRunning, QXERR_SITE("kDeviceIsRunning"));\n',
    "foundation/qxerr/ErrorSite.h": (
        "#define QXERR_CONSTANT_SITE(constant) ErrorSite{__FILE__, __LINE__, kComponentName, constant}\n"
        '#define QXERR_SITE(constantText) QXERR_CONSTANT_SITE("" constantText)\n'),
    "foundation/qxerr/ErrorCatalogue.h": (
        "#define QXERR_FORWARDED_SITE(forwarded) QXERR_CONSTANT_SITE((forwarded).errorConstant)\n"),
    "foundation/qxerr/ErrorCodes.h": "return static_cast<std::int32_t>(0xBFFA0000u + offset);\n",
    "foundation/qxerr/ErrorCatalogue.def": (
        'X(ERR_INVALID_VALUE, 0xBFFA0010, "(((-2147483647L-1) + 0x3FFA0000L) + 0x10)", "The value.")\n'
        'X(kErrorInvalidSchema, 0xBFFA87B7, "errors::invalidSchema", "The schema.")\n'
        'X(qxapalerr_notSupported, -52002, "qxapalerr_featureUnsupported", "Not supported.")\n'
        'X(qxapalerr_busy, -52031, "", "Busy.")\n'
        'X(qxpalerr_badSelector, -50003, "qxpalerr_badSelector", "The name.")\n'
        'X(kErrorNoLibraryWrapper, -250156, "kErrorNoLibraryWrapper", "No wrapper.")\n'
        'X(kErrorOfThisTreeOnly, -61234, "", "A code only this catalogue lists.")\n'
        'T(ERR_INVALID_VALUE_ivierrors, ERR_INVALID_VALUE, "ivierrors::ERR_INVALID_VALUE")\n'
        'F(error, "error")\n'),
    "foundation/qxerr/ErrorCodeMapping.cpp": "    {52000, 52256, 0x9400},  // the platform's codes, by magnitude\n",
    "tests/api/ExportsTest.cpp": (
        'QXERR_THROW(-1234, "own::error");\n'
        'EXPECT_EQ(constant, "(((-2147483647L-1) + 0x3FFA0000L) + 0x10)");\n'
        "EXPECT_EQ(code, static_cast<std::int32_t>(0xBFFA0010));\n"),
    "platform/ivi/IviTypes.h": "#define IVI_ERROR_BASE ((ViStatus)(-2147483647L-1 + 0x3FFA0000))\n",
}

TEXTS = "error-constant expressions written outside the error catalogue"
NUMBERS = "status codes written as numbers"
WRITTEN = "error-constant texts of the catalogue written out"
RAISES = "raises that pass a text beside their code"
SITES = "error sites that write their text out"

# Each kind of leftover, in its spellings: (file, text written from its second line, what the check reports).
LEFTOVERS = [
    ("session/Raise.cpp", 'QXERR_THROW(qxzyl::kErrorSoftwareFault, "qxzyl::kErrorSoftwareFault");\n', RAISES),
    ("session/Raise.h", '    QXERR_RAISE(status, code, "code")\n', RAISES),
    ("session/Named.cpp", "QXERR_THROW(code, kCodeText);\n", RAISES),
    ("qxWfmScriptCompiler/Parser.cpp",
     "QXWSC_THROW_AT(qxwfmscriptcompiler_errors::kErrorScriptHasInvalidIdentifier,\n"
     '               "qxwfmscriptcompiler_errors::kErrorScriptHasInvalidIdentifier", line, column);\n', RAISES),
    ("qxslid/Raise.cpp", 'QXSLID_RAISE_AT(status, code, u8"code");\n', RAISES),
    ("qxslid/Stringized.h", "#define RAISE_NAMED(code) QXERR_THROW_FORWARDED(code, #code)\n", RAISES),
    ("foundation/Raise.cpp", 'raise(status, qxapalerr_memoryFull, QXERR_SITE("qxapalerr_memoryFull"));\n', SITES),
    ("attributes/Refusal.h", '        refuse(attribute, QXERR_SITE ( "errorCode"));\n', SITES),
    ("foundation/Constant.cpp", 'raise(status, code, QXERR_CONSTANT_SITE("qxapalerr_memoryFull"));\n', SITES),
    ("foundation/NamedText.cpp", "raise(status, code, QXERR_CONSTANT_SITE(kMemoryFullText));\n", SITES),
    ("foundation/Built.cpp",
     'constexpr qxerr::ErrorSite kSite{"qxhtl/err/Allocator", 32, kComponentName, "qxapalerr_memoryFull"};\n',
     SITES),
    ("config-plugin/BuiltAt.cpp",
     "constexpr qxerr::ErrorSite osFaultAt(std::int32_t line) {\n"
     '    return {kSiteFile, line, qx::identity::kComponentName, "qxapalerr_osFault"};\n}\n', SITES),
    ("config-plugin/BuiltNamed.cpp",
     "constexpr qxerr::ErrorSite kTimeoutSite{kSiteFile, 98, kComponentName,\n"
     "                                        kOperationTimedOutText};\n", SITES),
    ("miivi/BuiltInMacro.cpp",
     "#define SITE static constexpr ::qxerr::ErrorSite site{__FILE__, __LINE__, kComponentName, \"error\"};\n",
     SITES),
    ("miivi/Designated.cpp", 'qxerr::ErrorSite site{.file = "f", .line = 1, .errorConstant = "error"};\n', SITES),
    ("miivi/Parenthesized.cpp", 'constexpr qxerr::ErrorSite kSite("f", 1, kComponentName, "error");\n', SITES),
    ("api/Codes.cpp", "constexpr ViStatus kNegativeBufferSize = qxerr::errorCode(0x000F);\n", NUMBERS),
    ("api/Offset.cpp", "constexpr ViStatus kInvalidValue = qxerr::errorCode(16);\n", NUMBERS),
    ("api/Codes.h", "inline constexpr ViStatus kTruncated = qxerr::warningCode( 0x9003);\n", NUMBERS),
    ("builders/Codes.cpp", "constexpr std::int32_t kInvalidValue = static_cast<std::int32_t>(0xBFFA0010);\n",
     NUMBERS),
    ("builders/Lower.cpp", "constexpr std::int32_t kInvalidValue = static_cast<std::int32_t>(0xbffa0010);\n",
     NUMBERS),
    ("builders/Suffix.cpp", "if (status == static_cast<ViStatus>(0xBFFA0010UL)) return;\n", NUMBERS),
    ("builders/Separators.inl", "constexpr auto kInvalidValue = 0xBFFA'0010u;\n", NUMBERS),
    ("builders/Negative.cpp", "constexpr std::int32_t kInvalidValue = -1074135024;\n", NUMBERS),
    ("builders/Spaced.cpp", "return - 1074118504L;\n", NUMBERS),
    ("builders/Unsigned.cpp", "constexpr std::uint32_t kInvalidValue = 3220832272u;\n", NUMBERS),
    ("bench/Codes.cpp", "registry{static_cast<std::int32_t>(0xBFFF003C)};\n", NUMBERS),
    ("config-plugin/Results.cpp", "    {0xBFFA9021, 0xBFFA9021, E_FAIL},\n", NUMBERS),
    ("config-plugin/Warning.cpp", "    {0x3ffa9003, S_FALSE},\n", NUMBERS),
    ("config-plugin/Message.cpp", 'log("refused with 0xbffa0010");\n', NUMBERS),
    ("foundation/qxhtl/Platform.cpp", "constexpr std::int32_t kNotAscii = -52002;\n", NUMBERS),
    ("foundation/qxapal/PlatformCodes.h", "inline constexpr std::int64_t kErrorBusy = -52031;\n", NUMBERS),
    ("foundation/qxhtl/Separated.cpp", "constexpr std::int32_t kNotAscii = -52'002;\n", NUMBERS),
    ("foundation/qxhtl/NegativeHex.cpp", "if (result == -0xCB22) return;\n", NUMBERS),
    ("foundation/qxhtl/Pattern.cpp", "if (static_cast<std::uint32_t>(result) == 0xFFFF34DEu) return;\n", NUMBERS),
    ("foundation/qxhtl/Unnamed.cpp", "constexpr std::int32_t kBusy = -52031;\n", NUMBERS),
    ("qxarkra/Selector.h", "inline constexpr std::int32_t qxpalerr_badSelector = -50003;\n", NUMBERS),
    ("qxarkra/Wrapper.h", "constexpr long kNoWrapper = -250156L;\n", NUMBERS),
    ("qxarkra/ThisTree.h", "constexpr long kOwn = -61234;\n", NUMBERS),
    ("config-plugin/PlatformText.cpp", 'log("refused with -52\'002");\n', NUMBERS),
    ("impexp/SiteText.cpp", 'constexpr qxerr::ErrorSite kSite = siteAt(kFile, 104, "errors::invalidSchema");\n',
     WRITTEN),
    ("impexp/FurtherText.h", 'inline constexpr char kInvalidValueConstant[] = "ivierrors::ERR_INVALID_VALUE";\n',
     WRITTEN),
    ("impexp/DocumentSites.h",
     "constexpr qxerr::ErrorSite documentSite(const char* file, std::int32_t line, const char* errorConstant) {\n"
     "    return {file, line, qx::identity::kComponentName, errorConstant};\n}\n"
     'constexpr qxerr::ErrorSite kSite = documentSite(kFile, 78, "error");\n', SITES),
    ("impexp/LambdaSite.cpp",
     "auto at = [](int line, const char* text) -> qxerr::ErrorSite { return {kFile, line, nullptr, text}; };\n",
     SITES),
    ("impexp/DesignatedText.cpp", "qxerr::ErrorSite site{.file = kFile, .line = 1, .errorConstant = text};\n", SITES),
    ("hardware/Texts.cpp", 'site{"f", 1, nullptr, "(((-2147483647L-1) + 0x3FFA0000L) + 0x10)"};\n', TEXTS),
    ("hardware/Texts.h", 'site{"f", 1, nullptr, "-1074118504"};\n', TEXTS),
    ("hardware/HexText.h", 'site{"f", 1, nullptr, "0xBFFA4098"};\n', TEXTS),
    ("hardware/Expression.h", "constexpr std::int32_t kBase = (-2147483647 - 1) + 0x10;\n", TEXTS),
]


def check(root):
    return subprocess.run(["bash", SCRIPT, root], capture_output=True, text=True)


def write(root, path, text):
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "a", encoding="utf-8") as file:
        file.write(text)


class CheckErrorConstantsTest(unittest.TestCase):
    def fixture(self):
        root = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, root)
        for path, text in CLEAN.items():
            write(root, path, text)
        return root

    def test_the_tree_passes(self):
        result = check(ROOT)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stderr, "")

    def test_a_clean_fixture_passes(self):
        result = check(self.fixture())
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_each_kind_of_leftover_fails_naming_its_line(self):
        for path, text, message in LEFTOVERS:
            with self.subTest(path=path):
                root = self.fixture()
                write(root, path, "// first line\n" + text)
                result = check(root)
                self.assertEqual(result.returncode, 1, result.stderr)
                self.assertIn("%s:2:%s\n" % (path, text.split("\n")[0]), result.stderr)
                self.assertIn(message, result.stderr)

if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
