#!/usr/bin/env python3
"""CheckArchitectureMapTest.py <check-architecture-map.py> <repository root>"""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

SCRIPT, ROOT = sys.argv[1:3]

MAP = """# Architecture

## Folders

| folder | what it is |
|---|---|
| `api/` | exports (`api/Exports.h`; the helpers of `detail/`, in `Exports.cpp`) |
| `tests/` | tests |

## Namespaces

| namespace | folder | what it holds |
|---|---|---|
| `qxVelmarQXFgenPlugin` | most | the driver |
| `kernelCommands` | `api` | commands |
"""


def check(root):
    return subprocess.run([sys.executable, SCRIPT, root], capture_output=True, text=True)


def write(root, path, text):
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "a", encoding="utf-8") as file:
        file.write(text)


class CheckArchitectureMapTest(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.work)
        write(self.work, "ARCHITECTURE.md", MAP)
        write(self.work, "api/Exports.h", "namespace qxVelmarQXFgenPlugin {\n"
              "namespace kernelCommands {\n}  // namespace kernelCommands\n"
              "namespace detail {\n}  // namespace detail\n"
              "namespace {\n}  // namespace\n"
              "}  // namespace qxVelmarQXFgenPlugin\n")
        write(self.work, "api/Exports.cpp", "namespace qxVelmarQXFgenPlugin::exportsHelpers {\n}\n")
        write(self.work, "api/detail/Helpers.h", "namespace qxVelmarQXFgenPlugin::detail {\n}\n")
        write(self.work, "tests/ExportsTest.cpp", "namespace exportsTest {\n}  // namespace exportsTest\n")
        write(self.work, "build/Generated.h", "namespace generated {\n}  // namespace generated\n")

    def test_the_tree_is_mapped(self):
        result = check(ROOT)
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_a_mapped_fixture_passes_with_what_the_glossary_leaves_out(self):
        result = check(self.work)
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_each_kind_of_gap_fails(self):
        cases = {
            "a folder without a row": ("session/Session.h", "", "folder session/ has no row"),
            "a namespace of a header": ("api/Catalogue.h", "namespace qxerr::catalogue {\n}\n",
                                        "namespace qxerr::catalogue (api/Catalogue.h) has no row"),
            "a nested namespace shared by two files": (
                "api/Exports2.cpp", "namespace qxVelmarQXFgenPlugin {\nnamespace exportsHelpers {\n}\n}\n",
                "namespace qxVelmarQXFgenPlugin::exportsHelpers"),
            "a namespace outside the driver's": ("api/Lua.cpp", "namespace qxxlator {\nnamespace lua {\n}\n}\n",
                                                  "namespace qxxlator::lua"),
            "a namespace that only ends with a listed one": (
                "api/Other.h", "namespace other {\nnamespace kernelCommands {\n}\n}\n",
                "namespace other::kernelCommands (api/Other.h) has no row"),
            "a namespace that only ends with a listed one, nested": (
                "api/Other.h", "namespace qxVelmarQXFgenPlugin::other::kernelCommands {\n}\n",
                "namespace qxVelmarQXFgenPlugin::other::kernelCommands (api/Other.h) has no row"),
            "a path that no longer exists": (
                "ARCHITECTURE.md", "\nThe exports are in `api/Exports.cpp`, once in `api/Old.h`.\n",
                "`api/Old.h` names no file or folder"),
            "a folder named in a folder's row that no longer exists": (
                "ARCHITECTURE.md", "", "`detail/` names no file or folder", "api/detail"),
            "a quoted include path that no longer exists": (
                "ARCHITECTURE.md", 'Included as (`"api/Gone.h"`).\n', "`api/Gone.h` names no file or folder"),
            "a file name that no longer exists": ("ARCHITECTURE.md", "Its version script `exports.map`.\n",
                                                  "`exports.map` names no file of the tree"),
        }
        for case, (path, text, message, *removed) in cases.items():
            with self.subTest(case):
                copy = os.path.join(self.work, "copy")
                shutil.copytree(self.work, copy, ignore=shutil.ignore_patterns("copy"))
                self.addCleanup(shutil.rmtree, copy, True)
                write(copy, path, text)
                for gone in removed:
                    shutil.rmtree(os.path.join(copy, gone))
                result = check(copy)
                shutil.rmtree(copy)
                self.assertEqual(result.returncode, 1, result.stderr)
                self.assertIn(message, result.stderr)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
