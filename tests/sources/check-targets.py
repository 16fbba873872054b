#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The table of targets (scripts/targets.tsv) and what is written from it agree: the cross
presets are what scripts/write-presets writes from it, and each row has its toolchain file, its
CMake presets as each must be (the core's for a build of its own, the package's where the whole
program is packaged), its cross compiler in scripts/packages.txt and its row in docs/testing.md;
no cross preset is without a row. Each model's kernel is one the stamp can name."""
import csv
import json
import re
import subprocess
import sys
from pathlib import Path

root = Path(sys.argv[1])
COLUMNS = ["target", "arch", "triplet", "emulator", "models", "plays", "compiler", "mpfr",
           "package", "kernels", "processor"]
problems = []
written = subprocess.run([sys.executable, "-B", str(root / "scripts/write-presets"), "--check"],
                         capture_output=True, text=True)
if written.returncode != 0:
    problems.append(written.stdout + written.stderr + "(run scripts/write-presets)")


def check(condition, message):
    if not condition:
        problems.append(message)


lines = [line for line in (root / "scripts/targets.tsv").read_text().splitlines()
         if not line.startswith("#")]
header, *rows = list(csv.reader(lines, delimiter="\t"))
check(header == COLUMNS, f"the table's columns are {header}, not {COLUMNS}")
rows = [dict(zip(COLUMNS, row)) for row in rows if len(row) == len(COLUMNS) or
        check(False, f"row {row} has {len(row)} fields, not {len(COLUMNS)}")]
names = [row["target"] for row in rows]
check(len(set(names)) == len(names), f"a target named twice: {names}")
kernels = set(re.findall(r'return "([^"]+)";', (root / "painting/StampKernel.cpp").read_text()))
kernels.discard("?")  # the name of no kernel
presets = json.loads((root / "CMakePresets.json").read_text())
configure = {p["name"]: p for p in presets["configurePresets"]}
built = {p.get("configurePreset") for p in presets["buildPresets"]}
tested = {p.get("configurePreset") for p in presets["testPresets"]}
packages = set((root / "scripts/packages.txt").read_text().split())

for row in rows:
    name, triplet = row["target"], row["triplet"]
    for column, allowed in [("plays", {"-", "native", *names}), ("compiler", {"gcc", "clang", "emscripten"}),
                            ("mpfr", {"debian", "source", "machine"}), ("package", {"yes", "no"}),
                            ("kernels", {"yes", "no"})]:
        check(row[column] in allowed, f"{name}: {column} is {row[column]!r}, not one of {sorted(allowed)}")
    if name != "native":
        for entry in row["models"].split(";"):
            model, _, kernel = entry.partition(":")
            check(model and kernel in kernels, f"{name}: model {entry!r} is no MODEL:KERNEL with a kernel of {sorted(kernels)}")
    linux = triplet.endswith(("-linux-gnu", "-linux-gnueabi", "-linux-gnueabihf", "-linux-gnuabi64"))
    own_build = row["plays"] == "-" and name != "native"
    toolchain = root / f"cmake/{triplet}.cmake"
    if own_build:
        check(toolchain.is_file(), f"{name}: no toolchain file cmake/{triplet}.cmake")
    if linux and own_build:
        check(toolchain.is_file() and f"set(kraska_triplet {triplet})" in toolchain.read_text(),
              f"{name}: cmake/{triplet}.cmake sets no kraska_triplet {triplet}")
        check(row["emulator"].startswith("qemu-"), f"{name}: a Linux target runs under qemu, not {row['emulator']}")
        if row["compiler"] == "gcc":
            check(f"g++-{triplet}" in packages, f"{name}: g++-{triplet} is not in scripts/packages.txt")
    if own_build:
        preset = configure.get(name)
        check(preset is not None, f"{name}: no configure preset {name}")
        if preset:
            variables = preset.get("cacheVariables", {})
            check(preset.get("inherits") == "core-cross", f"{name}: the preset does not inherit core-cross")
            check(preset.get("toolchainFile") == f"${{sourceDir}}/cmake/{triplet}.cmake",
                  f"{name}: the preset's toolchain file is not cmake/{triplet}.cmake")
            check(variables.get("KRASKA_MPFR_PREFIX") == f"${{sourceDir}}/build-mpfr/{row['arch']}",
                  f"{name}: the preset's MPFR is not build-mpfr/{row['arch']}")
            check((variables.get("KRASKA_CROSS_CLANG") == "ON") == (row["compiler"] == "clang"),
                  f"{name}: KRASKA_CROSS_CLANG does not say {row['compiler']}")
        check(name in built and name in tested, f"{name}: no build or test preset {name}")
    deb = configure.get(f"{name}-deb")
    check((deb is not None) == (row["package"] == "yes"),
          f"{name}: a preset {name}-deb where the table says package {row['package']}")
    if deb:
        check(deb.get("inherits") == "deb", f"{name}-deb: the preset does not inherit deb")
        check(deb.get("toolchainFile") == f"${{sourceDir}}/cmake/{triplet}.cmake",
              f"{name}-deb: the preset's toolchain file is not cmake/{triplet}.cmake")
        check(f"{name}-deb" in built, f"{name}-deb: no build preset")

for preset in presets["configurePresets"]:
    if preset.get("inherits") == "core-cross":
        check(preset["name"] in names, f"preset {preset['name']}: no row in scripts/targets.tsv")
    if preset.get("inherits") == "deb":
        check(preset["name"].removesuffix("-deb") in names, f"preset {preset['name']}: no row in scripts/targets.tsv")

# docs/testing.md shows the table: a row of it for each target.
shown = " ".join(line for line in (root / "docs/testing.md").read_text().splitlines()
                 if re.match(r"\s*\| `[a-z0-9_-]+`", line) and line.count("|") == 8)
for name in names:
    check(name == "native" or f"`{name}`" in shown, f"{name}: no row for it in docs/testing.md's table of targets")

for problem in problems:
    print(problem)
print(f"{len(rows)} targets: {'the presets, toolchain files and packages agree' if not problems else 'FAILED'}")
sys.exit(1 if problems else 0)
