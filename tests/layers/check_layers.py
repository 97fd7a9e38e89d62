#!/usr/bin/env python3
"""Checks src/ and apps/ against the table of levels in docs/architecture.md.

Every `#include` and every `target_link_libraries` argument names a folder it uses; the folder of
the file may use it only if the table allows it. Prints one line per fault, "file:line: reason",
and exits 1 when there is any.
"""

import argparse
import re
import sys
from pathlib import Path

TABLE_PAGE = Path("docs/architecture.md")
CHECKED_TOPS = ("src", "apps")
# Targets defined here are for tests only; nothing in src/ or apps/ may link them.
TEST_TOPS = ("tests", "bench", "fuzz")
SOURCE_SUFFIXES = {".h", ".hpp", ".c", ".cc", ".cpp"}
QT = "Qt"

ROW = re.compile(r"^\|\s*(\d+)\s*\|\s*`([^`]+)`\s*\|([^|]*)\|")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
QT_HEADER = re.compile(r"^Qt?[A-Z]")
COMMAND = re.compile(r"\b(add_library|add_executable|target_link_libraries|target_include_directories)\s*\(",
                     re.IGNORECASE)
# An include folder inside the tree would publish more than one folder and bypass the table.
TREE_FOLDER = re.compile(r"SOURCE_DIR\}|^\.\.?(/|$)")
LINK_KEYWORDS = {"PUBLIC", "PRIVATE", "INTERFACE", "LINK_PUBLIC", "LINK_PRIVATE", "LINK_INTERFACE_LIBRARIES"}


class Folder:
    def __init__(self, path, level, uses, line):
        self.path = path  # "src/platform/win", or "Qt"
        self.level = level
        self.uses = uses  # names, as includes spell them ("win")
        self.line = line
        # What an include spells first: "win" for src/platform/win; programs are never included.
        self.name = path if path == QT or path.startswith("apps/") else path.rsplit("/", 1)[-1]


class Checker:
    def __init__(self, root):
        self.root = root
        self.faults = []

    def fault(self, path, line, message):
        self.faults.append(f"{path}:{line}: {message}")

    # --- the table -------------------------------------------------------------------------

    def read_table(self):
        self.folders = {}
        self.by_name = {}
        text = (self.root / TABLE_PAGE).read_text(encoding="utf-8")
        for number, line in enumerate(text.splitlines(), 1):
            match = ROW.match(line)
            if not match:
                continue
            uses = re.findall(r"`([^`]+)`", match.group(3))
            folder = Folder(match.group(2), int(match.group(1)), uses, number)
            if folder.name in self.by_name:
                self.fault(TABLE_PAGE, number, f"{folder.path} has a second row")
                continue
            self.folders[folder.path] = folder
            self.by_name[folder.name] = folder
        if not self.folders:
            self.fault(TABLE_PAGE, 1, "no table of levels found")
            return
        for folder in self.folders.values():
            for name in folder.uses:
                used = self.by_name.get(name)
                if used is None:
                    self.fault(TABLE_PAGE, folder.line, f"{folder.path} may use {name}, which has no row")
                elif used.level >= folder.level:
                    self.fault(TABLE_PAGE, folder.line,
                               f"{folder.path} (level {folder.level}) may use {used.path} (level {used.level}),"
                               " which is not below it")
        self.allowed = {path: self.reachable(folder) for path, folder in self.folders.items()}

    def reachable(self, folder):
        seen = {folder.path}
        pending = [folder]
        while pending:
            for name in pending.pop().uses:
                used = self.by_name.get(name)
                if used is not None and used.path not in seen:
                    seen.add(used.path)
                    pending.append(used)
        # Qt stays behind the folders that name it: using the toolkit is not using Qt.
        if QT not in folder.uses:
            seen.discard(QT)
        return seen

    def folder_of(self, relative):
        """The table folder that holds a path of the tree, or None."""
        text = relative.as_posix()
        best = None
        for path in self.folders:
            if (text == path or text.startswith(path + "/")) and (best is None or len(path) > len(best)):
                best = path
        return best

    def check_use(self, path, line, user, used, what):
        if used in self.allowed[user]:
            return
        level = self.folders[used].level
        self.fault(path, line, f"{user} (level {self.folders[user].level}) may not use {used} (level {level}): {what}")

    # --- the files -------------------------------------------------------------------------

    def files(self):
        for top in CHECKED_TOPS:
            base = self.root / top
            if base.is_dir():
                yield from sorted(p for p in base.rglob("*") if p.is_file())

    def check_tree(self):
        targets = self.read_targets()
        for file in self.files():
            relative = file.relative_to(self.root)
            if file.suffix not in SOURCE_SUFFIXES and file.name != "CMakeLists.txt":
                continue
            user = self.folder_of(relative)
            if user is None and file.name == "CMakeLists.txt" and not any(self.commands(file)):
                continue  # only adds the folders below it
            if user is None:
                self.fault(relative, 1, f"{relative.parent.as_posix()} has no row in the table of {TABLE_PAGE}")
                continue
            if file.name == "CMakeLists.txt":
                self.check_links(file, relative, user, targets)
            else:
                self.check_includes(file, relative, user)

    def check_includes(self, file, relative, user):
        for number, line in enumerate(file.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            quoted, spelled = match.group(1) == '"', match.group(2)
            if not quoted:
                if QT_HEADER.match(spelled):
                    self.check_use(relative, number, user, QT, f"#include <{spelled}>")
                continue
            beside = file.parent / spelled
            if beside.exists():
                target = beside.resolve()
                try:
                    used = self.folder_of(target.relative_to(self.root.resolve()))
                except ValueError:
                    used = None
                if used is None:
                    self.fault(relative, number, f'#include "{spelled}" reaches out of the checked folders')
                else:
                    self.check_use(relative, number, user, used, f'#include "{spelled}"')
                continue
            first = spelled.split("/", 1)[0]
            used = self.by_name.get(first) if "/" in spelled else None
            if used is None or used.path == QT:
                self.fault(relative, number, f'#include "{spelled}" names no folder of the table')
            else:
                self.check_use(relative, number, user, used.path, f'#include "{spelled}"')

    # --- CMake ------------------------------------------------------------------------------

    def commands(self, file):
        """(name, [(argument, line)]) of each command of a CMake file that defines or links a target
        or gives it include folders."""
        text = "\n".join(re.sub(r"#.*", "", line) for line in file.read_text(encoding="utf-8").splitlines())
        for match in COMMAND.finditer(text):
            depth, position = 1, match.end()
            while position < len(text) and depth:
                depth += {"(": 1, ")": -1}.get(text[position], 0)
                position += 1
            arguments = []
            for token in re.finditer(r'"[^"]*"|[^\s()]+', text[match.end():position - 1]):
                line = text.count("\n", 0, match.end() + token.start()) + 1
                arguments.append((token.group(0), line))
            yield match.group(1).lower(), arguments

    def read_targets(self):
        """Target name -> the table folder that defines it, or a test top for test-only targets."""
        targets = {}
        build_wide = [self.root / "CMakeLists.txt", *sorted((self.root / "cmake").glob("*.cmake"))]
        # Later definitions win: the fuzz build repeats the build-wide warnings target.
        for top in TEST_TOPS + (None,) + CHECKED_TOPS:
            files = build_wide if top is None else sorted((self.root / top).rglob("CMakeLists.txt"))
            for file in files:
                if not file.is_file():
                    continue
                owner = self.folder_of(file.relative_to(self.root)) if top in CHECKED_TOPS else top
                for name, arguments in self.commands(file):
                    if name in ("add_library", "add_executable") and arguments:
                        targets[arguments[0][0]] = owner
        return targets

    def check_links(self, file, relative, user, targets):
        for name, arguments in self.commands(file):
            if name == "target_include_directories":
                for argument, line in arguments[1:]:
                    if TREE_FOLDER.search(argument):
                        self.fault(relative, line,
                                   f"{argument} as an include folder: publish headers with tinctoria_publish_headers")
                continue
            if name != "target_link_libraries" or not arguments:
                continue
            for argument, line in arguments[1:]:
                if argument in LINK_KEYWORDS:
                    continue
                if argument.startswith(("Qt6::", "Qt::")):
                    self.check_use(relative, line, user, QT, f"links {argument}")
                    continue
                used = targets.get(argument)
                if used in TEST_TOPS:
                    self.fault(relative, line, f"{user} links {argument}, a target of {used}/")
                elif used is not None:
                    self.check_use(relative, line, user, used, f"links {argument}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", type=Path, default=Path(__file__).resolve().parents[2],
                        help="the source tree (default: the one holding this script)")
    root = parser.parse_args().root
    checker = Checker(root)
    checker.read_table()
    if checker.folders:
        checker.check_tree()
    for fault in checker.faults:
        print(fault)
    if checker.faults:
        print(f"{len(checker.faults)} use(s) past the table of levels in {TABLE_PAGE}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
