#!/usr/bin/env python3
"""CheckFolderCyclesTest.py <check-folder-cycles.py> <repository root>"""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

SCRIPT, ROOT = sys.argv[1:3]
sys.path.insert(0, os.path.dirname(os.path.abspath(SCRIPT)))
from cxxsource import SOURCE_SUFFIXES  # noqa: E402

# A library cycle between hw/ and hw/sync/ once hw/sync/CMakeLists.txt makes hw/sync/ a library of its own.
CROSSING_INCLUDES = {"hw/CMakeLists.txt": "qx_add_library(hw SOURCES Board.cpp)\n",
                     "hw/Board.h": '#include "hw/sync/Sync.h"\n',
                     "hw/sync/Sync.h": '#include "hw/Board.h"\n'}
LIBRARY_CYCLE = ["library cycle: qx-hw qx-sync",
                 "  qx-hw -> qx-sync (1 includes)",
                 "    hw/Board.h:1: hw/sync/Sync.h",
                 "  qx-sync -> qx-hw (1 includes)",
                 "    hw/sync/Sync.h:1: hw/Board.h"]
# Each way a CMakeLists.txt gives a library its sources.
LISTINGS = [
    ("a plain static library", "add_library(qx-sync STATIC Sync.cpp)\n"),
    ("an object library alone in its folder", "add_library(qx-sync OBJECT Sync.cpp)\n"),
    ("a library of no stated kind", "add_library(qx-sync ${CMAKE_CURRENT_SOURCE_DIR}/Sync.cpp)\n"),
    ("sources through a variable", "set(SYNC_SOURCES Sync.cpp)\nqx_add_library(sync SOURCES ${SYNC_SOURCES})\n"),
    ("sources appended to a variable",
     "set(SYNC_SOURCES)\nlist(APPEND SYNC_SOURCES\n  Sync.cpp)\nadd_library(qx-sync SHARED ${SYNC_SOURCES})\n"),
    ("sources added through a variable",
     "add_library(qx-sync STATIC)\nset(more Sync.cpp)\ntarget_sources(qx-sync PRIVATE ${more})\n"),
]


def check(root):
    return subprocess.run([sys.executable, SCRIPT, root], capture_output=True, text=True)


def sources_only(directory, names):
    """What copying the tree leaves out: hidden and build folders, and every file the check does not read."""
    return [
        name for name in names
        if name.startswith(".") or (directory == ROOT and name == "build")
        or (os.path.isfile(os.path.join(directory, name)) and not name.endswith(SOURCE_SUFFIXES))
    ]


def write(root, path, text):
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "a", encoding="utf-8") as file:
        file.write(text)


class CheckFolderCyclesTest(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.work)

    def test_the_tree_has_no_cycle(self):
        result = check(ROOT)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stderr, "")

    def test_one_include_back_in_a_copy_of_the_tree_is_a_cycle(self):
        copy = os.path.join(self.work, "tree")
        shutil.copytree(ROOT, copy, ignore=sources_only)
        write(copy, "foundation/qxerr/Status.h", '#include "api/include/qxFgenVelmar.h"\n')

        result = check(copy)
        self.assertEqual(result.returncode, 1)
        self.assertIn("folder cycle: ", result.stderr)
        self.assertIn("  foundation -> api (1 includes)\n"
                      "    foundation/qxerr/Status.h:", result.stderr)

    def test_a_cycle_through_three_folders_is_found_and_build_folders_are_not_read(self):
        write(self.work, "builders/A.h", '#include "b/B.h"\n#include <vector>\n#include "builders/Other.h"\n')
        write(self.work, "b/B.h", '#include "c/C.h"\n')
        write(self.work, "c/C.h", '#include "C.h"\n')
        write(self.work, "build/dev/Generated.h", '#include "builders/A.h"\n')
        write(self.work, "out/CMakeCache.txt", "")
        write(self.work, "out/Generated.h", '#include "builders/A.h"\n')
        write(self.work, "c/.hidden/Old.h", '#include "builders/A.h"\n')
        self.assertEqual(check(self.work).returncode, 0)

        write(self.work, "c/C.cpp", '// one include back\n  #  include "builders/A.h"\n')
        result = check(self.work)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stderr.splitlines(), [
            "folder cycle: b builders c",
            "  b -> c (1 includes)",
            "    b/B.h:1: c/C.h",
            "  builders -> b (1 includes)",
            "    builders/A.h:1: b/B.h",
            "  c -> builders (1 includes)",
            "    c/C.cpp:2: builders/A.h",
        ])

    def test_libraries_of_one_folder_that_include_each_other_are_a_cycle(self):
        write(self.work, "hw/CMakeLists.txt", "qx_add_library(hw SOURCES Board.cpp)\n")
        write(self.work, "hw/sync/CMakeLists.txt", "qx_add_library(sync\n  SOURCES Sync.cpp\n  DEPS qx-hw)\n")
        write(self.work, "hw/Board.h", '#include "hw/sync/Sync.h"\n')
        write(self.work, "hw/detail/Part.h", '#include "hw/Board.h"\n')
        write(self.work, "hw/sync/Sync.h", '#include "hw/sync/Clock.h"\n')
        self.assertEqual(check(self.work).returncode, 0)

        write(self.work, "hw/sync/Clock.h", '#include "hw/detail/Part.h"\n')
        result = check(self.work)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stderr.splitlines(), [
            "library cycle: qx-hw qx-sync",
            "  qx-hw -> qx-sync (1 includes)",
            "    hw/Board.h:1: hw/sync/Sync.h",
            "  qx-sync -> qx-hw (1 includes)",
            "    hw/sync/Clock.h:1: hw/detail/Part.h",
        ])

    def test_each_way_of_listing_a_library_s_sources_is_read(self):
        for name, listing in LISTINGS:
            with self.subTest(name):
                root = tempfile.mkdtemp(dir=self.work)
                for path, text in CROSSING_INCLUDES.items():
                    write(root, path, text)
                self.assertEqual(check(root).returncode, 0)

                write(root, "hw/sync/CMakeLists.txt", listing)
                result = check(root)
                self.assertEqual(result.returncode, 1)
                self.assertEqual(result.stderr.splitlines(), LIBRARY_CYCLE)

    def test_a_source_listed_from_another_folder_takes_that_folder_into_its_library(self):
        for path, text in CROSSING_INCLUDES.items():
            write(self.work, path, text)
        write(self.work, "hw/parts/CMakeLists.txt", "qx_add_library(sync SOURCES ../sync/Sync.cpp Part.cpp)\n")
        result = check(self.work)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stderr.splitlines(), LIBRARY_CYCLE)

    def test_an_object_library_beside_a_static_one_keeps_its_folder_whole(self):
        write(self.work, "hw/CMakeLists.txt", "qx_add_library(hw SOURCES Board.cpp)\n"
              "add_library(qx-hw-registration OBJECT Registration.cpp)\n")
        write(self.work, "hw/Registration.cpp", '#include "hw/Board.h"\n')
        write(self.work, "hw/Board.h", '#include "hw/Part.h"\n')
        self.assertEqual(check(self.work).returncode, 0)

        write(self.work, "hw/CMakeLists.txt", "add_library(qx-hw-parts STATIC Part.cpp)\n")
        result = check(self.work)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stderr.splitlines(), ["folder split between libraries: hw: qx-hw qx-hw-parts"])

    def test_a_cycle_through_any_kind_of_included_file_is_found(self):
        for suffix in (".inl", ".ipp", ".hh", ".hxx", ".def", ".tpp"):
            with self.subTest(suffix):
                root = tempfile.mkdtemp(dir=self.work)
                write(root, "a/A.h", f'#include "b/B{suffix}"\n')
                write(root, f"b/B{suffix}", '#include "a/A.h"\n')
                result = check(root)
                self.assertEqual(result.returncode, 1)
                self.assertIn(f"  b -> a (1 includes)\n    b/B{suffix}:1: a/A.h\n", result.stderr)

    def test_an_include_inside_a_comment_is_not_read(self):
        write(self.work, "a/A.h", '#include "b/B.h"\n')
        write(self.work, "b/B.h", '/* Was:\n#include "a/A.h"\n*/\n')
        self.assertEqual(check(self.work).returncode, 0)

    def test_a_folder_split_between_two_libraries_fails(self):
        write(self.work, "hw/CMakeLists.txt", "qx_add_library(hw SOURCES Board.cpp)\n")
        write(self.work, "hw/sync/CMakeLists.txt", "qx_add_library(sync SOURCES Sync.cpp)\n")
        write(self.work, "hw/Board.h", '#include "hw/sync/Sync.h"\n')
        self.assertEqual(check(self.work).returncode, 0)

        write(self.work, "hw/CMakeLists.txt", "target_sources(qx-hw PRIVATE sync/Clock.cpp)\n")
        result = check(self.work)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stderr.splitlines(), ["folder split between libraries: hw/sync: qx-hw qx-sync"])

    def test_the_graph_lists_every_library_with_what_it_includes(self):
        write(self.work, "hw/CMakeLists.txt", "qx_add_library(hw SOURCES Board.cpp)\n")
        write(self.work, "hw/sync/CMakeLists.txt", "qx_add_library(sync SOURCES Sync.cpp)\n")
        write(self.work, "hw/Board.h", '#include "hw/sync/Sync.h"\n#include "base/Status.h"\n')
        write(self.work, "hw/sync/Sync.h", '#include "hw/kinds/Kind.h"\n')
        write(self.work, "hw/kinds/CMakeLists.txt", "add_library(qx-kinds INTERFACE)\n")
        write(self.work, "base/Status.h", "")
        result = subprocess.run([sys.executable, SCRIPT, "--graph", self.work], capture_output=True, text=True)
        self.assertEqual(result.stdout.splitlines(),
                         ["base: ", "qx-hw: base qx-sync", "qx-kinds: ", "qx-sync: qx-kinds"])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
