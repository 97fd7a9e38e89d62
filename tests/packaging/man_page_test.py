#!/usr/bin/env python3
"""tinctoria(1) renders without warnings and describes every verb, option and exit status that
the program's own usage names. Usage: man_page_test.py MAN-PAGE TINCTORIA"""

import os
import re
import subprocess
import sys

page, program = sys.argv[1], sys.argv[2]
failures = []

rendered = subprocess.run(["man", "--warnings", "-l", page], capture_output=True, text=True,
                          env={**os.environ, "MANWIDTH": "100", "MAN_KEEP_FORMATTING": "", "LANG": "C.UTF-8"})
if rendered.returncode != 0 or rendered.stderr:
    failures.append(f"man -l: status {rendered.returncode}, {rendered.stderr}")
text = re.sub(r".\x08", "", rendered.stdout)
for section in ("NAME", "SYNOPSIS", "VERBS", "SCRIPT ACTIONS", "EXIT STATUS"):
    if not re.search(rf"^{section}$", text, re.M):
        failures.append(f"no section {section}")

usage = subprocess.run([program, "--help"], capture_output=True, text=True, check=True).stdout
described = set(re.findall(r"(?<![\w-])--?[a-z][\w-]*", text))
for option in sorted(set(re.findall(r"(?<![\w-])--?[a-z][\w-]*", usage))):
    if option not in described:
        failures.append(f"the usage names {option}, the page does not")
for verb in sorted(set(re.findall(r"tinctoria (\w+(?: [a-z]+)?)", usage))):
    if verb.split()[0] in ("help", "VERB"):
        continue
    if not re.search(rf"^\s+{verb}$", text, re.M):
        failures.append(f"the page describes no verb \"{verb}\"")

# The statuses the usage names are the page's, and no others.
statuses = re.search(r"^exit status: (.*)$", usage, re.M)
section = re.search(r"^EXIT STATUS$(.*?)^[A-Z]", text, re.M | re.S)
if not statuses or not section:
    failures.append("the usage or the page names no exit statuses")
else:
    named = set(re.findall(r"\b(\d) [a-z]", statuses.group(1)))
    described = set(re.findall(r"^\s+(\d)\s", section.group(1), re.M))
    if named != described:
        failures.append(f"exit statuses: the usage names {sorted(named)}, the page {sorted(described)}")

for failure in failures:
    print("FAILED:", failure)
sys.exit(1 if failures else 0)
