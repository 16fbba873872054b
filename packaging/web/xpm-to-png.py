#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the program's XPM icon as PNG files of the sizes given, each pixel of the picture
becoming a square block, as in the Windows icon and the Linux theme's icons.

Usage: xpm-to-png.py ICON.xpm PREFIX SIZE...   (writes PREFIX-SIZE.png)
"""
import importlib.util
import os
import sys

here = os.path.dirname(os.path.abspath(__file__))
module_spec = importlib.util.spec_from_file_location(
    "xpm_to_ico", os.path.join(here, "..", "windows", "xpm-to-ico.py"))
xpm = importlib.util.module_from_spec(module_spec)
module_spec.loader.exec_module(xpm)

if len(sys.argv) < 4:
    sys.exit(__doc__)
width, height, pixels = xpm.read_xpm(sys.argv[1])
for size in map(int, sys.argv[3:]):
    with open(f"{sys.argv[2]}-{size}.png", "wb") as out:
        out.write(xpm.png(xpm.scaled(pixels, width, height, size), size))
