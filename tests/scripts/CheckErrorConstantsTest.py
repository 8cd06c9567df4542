#!/usr/bin/env python3
"""CheckErrorConstantsTest.py <check-error-constants.sh> <repository root>"""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

SCRIPT, ROOT = sys.argv[1:3]

# What the check lets pass: raises through the catalogue, codes named, numbers only in comments, and the
# folders it leaves alone.
CLEAN = {
    "api/Exports.cpp": (
        "// Refused with 0xBFFA0010 (ERR_INVALID_VALUE).\n"
        "/* Answers\n * 0x3FFA9003 when cut. */\n"
        "Status status;  // 0xBFFA0058 for a null name\n"
        "QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE_ivierrors);\n"
        "QXERR_RAISE_FORWARDED(status, code, qxerr::forwarded::code);\n"
        "constexpr std::int32_t kInvalid = qxerr::catalogue::ERR_INVALID_VALUE.code;\n"
        "if (length >= 0x3FFFFFFF) return;\n"
        "refuse(attribute, QXERR_FORWARDED_SITE(qxerr::forwarded::errorCode));\n"
        "return QXERR_ENTRY_SITE(qxerr::catalogue::qxapalerr_memoryFull);\n"),
    "bench/foundation/TranslateBench.cpp": 'raise(status, kDeviceIsRunning, QXERR_SITE("kDeviceIsRunning"));\n',
    "foundation/qxerr/ErrorSite.h": '// QXERR_SITE("text") names the error constant as written.\n',
    "tests/api/ExportsTest.cpp": (
        'QXERR_THROW(-1234, "own::error");\n'
        'EXPECT_EQ(constant, "(((-2147483647L-1) + 0x3FFA0000L) + 0x10)");\n'
        "EXPECT_EQ(code, static_cast<std::int32_t>(0xBFFA0010));\n"),
    "platform/ivi/IviTypes.h": "#define IVI_ERROR_BASE ((ViStatus)(-2147483647L-1 + 0x3FFA0000))\n",
}

# Each kind of leftover: (file, line written, what the check reports).
LEFTOVERS = [
    ("session/Raise.cpp", 'QXERR_THROW(qxzyl::kErrorSoftwareFault, "qxzyl::kErrorSoftwareFault");\n',
     "raises that pass a text beside their code"),
    ("session/Raise.h", '    QXERR_RAISE(status, code, "code")\n',
     "raises that pass a text beside their code"),
    ("foundation/Raise.cpp", '    raise(status, qxapalerr_memoryFull, QXERR_SITE("qxapalerr_memoryFull"));\n',
     "error sites that write their text out"),
    ("attributes/Refusal.h", '        refuse(attribute, QXERR_SITE("errorCode"));\n',
     "error sites that write their text out"),
    ("api/Codes.cpp", "constexpr ViStatus kNegativeBufferSize = qxerr::errorCode(0x000F);\n",
     "status codes written as numbers"),
    ("api/Codes.h", "inline constexpr ViStatus kTruncated = qxerr::warningCode( 0x9003);\n",
     "status codes written as numbers"),
    ("builders/Codes.cpp", "constexpr std::int32_t kInvalidValue = static_cast<std::int32_t>(0xBFFA0010);\n",
     "status codes written as numbers"),
    ("bench/Codes.cpp", "registry{static_cast<std::int32_t>(0xBFFF003C)};\n",
     "status codes written as numbers"),
    ("config-plugin/Results.cpp", "    {0xBFFA9021, 0xBFFA9021, E_FAIL},\n", "status codes written as numbers"),
    ("hardware/Texts.cpp", 'site{"f", 1, nullptr, "(((-2147483647L-1) + 0x3FFA0000L) + 0x10)"};\n',
     "error-constant expressions written outside the error catalogue"),
    ("hardware/Texts.h", 'site{"f", 1, nullptr, "-1074118504"};\n',
     "error-constant expressions written outside the error catalogue"),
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
        for path, line, message in LEFTOVERS:
            with self.subTest(path=path):
                root = self.fixture()
                write(root, path, "// first line\n" + line)
                result = check(root)
                self.assertEqual(result.returncode, 1, result.stderr)
                self.assertIn("%s:2:%s" % (path, line), result.stderr)
                self.assertIn(message, result.stderr)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
