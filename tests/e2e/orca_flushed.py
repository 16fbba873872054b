#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Runs Debian's Orca (/usr/bin/orca) with its arguments for a test: each line of its debug log
reaches the file as soon as Orca logs it, so that the test can follow what Orca says while it
runs (Orca leaves the file to Python's buffering); and since every test's Orca serves an
accessibility bus of its own, it neither refuses to start beside another test's Orca nor takes
the name "orca" by which a desktop's Orca would find it.

Usage: orca_flushed.py [ORCA ARGUMENTS]
"""
import sys

from orca import debug

_println = debug.println


def println(*arguments, **keywords):
    _println(*arguments, **keywords)
    if debug.debugFile:
        debug.debugFile.flush()


debug.println = println

launcher = {"__name__": "orca_launcher", "__file__": "/usr/bin/orca"}
with open("/usr/bin/orca", encoding="utf-8") as source:
    exec(compile(source.read(), "/usr/bin/orca", "exec"), launcher)
launcher["otherOrcas"] = lambda: []
launcher["setProcessName"] = lambda name: None
sys.argv = ["orca", *sys.argv[1:]]
sys.exit(launcher["main"]())
