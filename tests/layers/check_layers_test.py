#!/usr/bin/env python3
"""The layer check run on copies of the tree, each with one fault planted in it."""

import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

SOURCE_ROOT = Path(__file__).resolve().parents[2]
CHECKER = Path(__file__).resolve().parent / "check_layers.py"


def append_line(relative, text):
    """Plants TEXT as the last line of a file; returns the "file:line" the checker must name."""

    def plant(root):
        path = root / relative
        lines = path.read_text(encoding="utf-8").splitlines() if path.exists() else []
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text("\n".join(lines + [text]) + "\n", encoding="utf-8")
        return f"{relative}:{len(lines) + 1}:"

    return plant


def replace_text(relative, old, new):
    def plant(root):
        path = root / relative
        text = path.read_text(encoding="utf-8")
        if old not in text:
            raise AssertionError(f"{old!r} is no longer in {relative}")
        line = text[: text.index(old)].count("\n") + 1
        path.write_text(text.replace(old, new, 1), encoding="utf-8")
        return f"{relative}:{line}:"

    return plant


PLANTED = {
    "a header of a higher level": append_line("src/shared/RegKey.cpp", '#include "theme_editor/ElementKeys.h"'),
    "a header of the same level": append_line("src/platform/com/guid.cpp", '#include "imaging/picture.h"'),
    "a header of a level not named": append_line("src/theme_store/modFPOLE.cpp", '#include "help/frmAbout.h"'),
    "Qt outside the toolkit": append_line("src/help/frmAbout.cpp", "#include <QWidget>"),
    "a relative path into another folder": append_line("src/platform/win/files.cpp", '#include "../forms/form.h"'),
    "a header that names no folder": append_line("src/shared/settings.cpp", '#include "nowhere/thing.h"'),
    "a link to a higher level": append_line(
        "src/platform/win/CMakeLists.txt", "target_link_libraries(tinctoria_win PRIVATE tinctoria_forms)"),
    "a link to Qt outside the toolkit": append_line(
        "src/shared/CMakeLists.txt", "target_link_libraries(tinctoria_shared PRIVATE Qt6::Core)"),
    "an include folder of the tree": append_line(
        "src/help/CMakeLists.txt", "target_include_directories(tinctoria_help PUBLIC ${PROJECT_SOURCE_DIR}/src)"),
    "a link to a test library": append_line(
        "apps/regsvr/CMakeLists.txt", "target_link_libraries(regsvr PRIVATE tinctoria_test_support)"),
    "a folder without a row": append_line("src/stray/stray.cpp", '#include "win/files.h"'),
    "a row that may use a higher level": replace_text(
        "docs/architecture.md", "| 0 | `src/platform/win` | |", "| 0 | `src/platform/win` | `forms` |"),
}


def copy_tree(destination):
    for top in ("src", "apps", "docs", "cmake"):
        shutil.copytree(SOURCE_ROOT / top, destination / top)
    shutil.copy(SOURCE_ROOT / "CMakeLists.txt", destination / "CMakeLists.txt")
    # Only the CMake files of the test folders matter: they define the test-only targets.
    for top in ("tests", "bench", "fuzz"):
        for file in (SOURCE_ROOT / top).rglob("CMakeLists.txt"):
            target = destination / file.relative_to(SOURCE_ROOT)
            target.parent.mkdir(parents=True, exist_ok=True)
            shutil.copy(file, target)


def run_checker(root):
    return subprocess.run([sys.executable, str(CHECKER), "--root", str(root)], capture_output=True, text=True)


class PlantedFaults(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory()
        self.root = Path(self.scratch.name)
        copy_tree(self.root)

    def tearDown(self):
        self.scratch.cleanup()

    def test_the_copy_as_it_is_passes(self):
        result = run_checker(self.root)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_each_planted_fault_fails_naming_its_file_and_line(self):
        for case, plant in PLANTED.items():
            with self.subTest(case):
                shutil.rmtree(self.root)
                self.root.mkdir()
                copy_tree(self.root)
                location = plant(self.root)
                result = run_checker(self.root)
                self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
                faults = result.stdout.splitlines()
                self.assertEqual(len(faults), 1, result.stdout)
                self.assertTrue(faults[0].startswith(location), f"expected {location} in: {faults[0]}")


if __name__ == "__main__":
    unittest.main()
