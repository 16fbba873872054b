# SPDX-License-Identifier: MIT
"""Checks the documents of an unpacked Debian package of the program against the sources.

usage: deb_documents.py SOURCE_DIR BUILD_DIR PACKAGE_ROOT VERSION MAINTAINER

- copyright: Debian's machine-readable format, read by python3-debian's strict parser; every
  file under MIT, with the holders and the terms of LICENSE;
- changelog.gz: packaging/changelog, its newest entry this package's version and maintainer,
  and the metainfo's newest release the same version on the same day;
- the manual page in English and in Russian, each its source page;
- every gzip file without a name or time stamp in its header (gzip -n), so builds repeat;
- every source of the program compiled with -D_FORTIFY_SOURCE=2 in an optimised build without
  sanitizers (their own checks stand in for it there).
Prints what is wrong and exits 1.
"""

import email.utils
import gzip
import json
import re
import sys
import xml.etree.ElementTree as ElementTree
from pathlib import Path

from debian.changelog import Changelog
from debian.copyright import Copyright

PROGRAM_SOURCES = ("canvas", "brushes", "painting", "shell")
OPTIMISED_BUILD_TYPES = {"Release", "RelWithDebInfo", "MinSizeRel"}


def licence_parts(licence_file):
    """The holders after "Copyright (c)" and the terms below the notice, as lists of lines."""
    lines = licence_file.read_text(encoding="utf-8").splitlines()
    notice = next(i for i, line in enumerate(lines) if line.startswith("Copyright (c) "))
    holders = lines[notice][len("Copyright (c) "):]
    return holders, "\n".join(lines[notice + 1:]).strip()


def check_copyright(source, root, problems):
    path = root / "usr/share/doc/kraska/copyright"
    if not path.is_file():
        problems.append("no usr/share/doc/kraska/copyright")
        return
    with path.open(encoding="utf-8") as text:
        copyright_file = Copyright(text, strict=True)
    holders, terms = licence_parts(source / "LICENSE")
    for paragraph in copyright_file.all_files_paragraphs():
        if paragraph.copyright.strip() != holders:
            problems.append(f"copyright: {paragraph.files} held by {paragraph.copyright!r}, "
                            f"not {holders!r}")
    for packaged in sorted(root.rglob("*")):
        if not packaged.is_file():
            continue
        name = str(packaged.relative_to(root))
        paragraph = copyright_file.find_files_paragraph(name)
        if paragraph is None or paragraph.license.synopsis != "MIT":
            problems.append(f"copyright: {name} is not under MIT")
    licences = [p.license for p in copyright_file.all_license_paragraphs()]
    texts = [licence.text.strip() for licence in licences if licence.synopsis == "MIT"]
    if texts != [terms]:
        problems.append("copyright: the MIT terms are not those of LICENSE, once")


def check_changelog(source, root, version, maintainer, problems):
    path = root / "usr/share/doc/kraska/changelog.gz"
    if not path.is_file():
        problems.append("no usr/share/doc/kraska/changelog.gz")
        return
    packaged = gzip.decompress(path.read_bytes())
    if packaged != (source / "packaging/changelog").read_bytes():
        problems.append("changelog.gz is not packaging/changelog")
    newest = Changelog(packaged.decode("utf-8"), strict=True)[0]
    if str(newest.version) != version:
        problems.append(f"changelog: newest entry {newest.version}, package {version}")
    if newest.author != maintainer:
        problems.append(f"changelog: newest entry by {newest.author}, package by {maintainer}")
    day = email.utils.parsedate_to_datetime(newest.date).date().isoformat()

    metainfo = list((root / "usr/share/metainfo").glob("*.metainfo.xml"))
    releases = ElementTree.parse(metainfo[0]).getroot().findall("releases/release")
    newest_release = {k: releases[0].get(k) for k in ("version", "date")} if releases else None
    if newest_release != {"version": version, "date": day}:
        problems.append(f"metainfo: newest release {newest_release}, changelog {version} on {day}")


def check_manual_pages(source, root, problems):
    pages = {
        "usr/share/man/man1/kraska.1.gz": "packaging/kraska.1",
        "usr/share/man/ru/man1/kraska.1.gz": "packaging/kraska.ru.1",
    }
    for packaged, page in pages.items():
        path = root / packaged
        if not path.is_file():
            problems.append(f"no {packaged}")
        elif gzip.decompress(path.read_bytes()) != (source / page).read_bytes():
            problems.append(f"{packaged} is not {page}")


def check_gzip_headers(root, problems):
    for path in sorted(root.rglob("*.gz")):
        header = path.read_bytes()[:10]
        has_name = header[3] & 0x08
        if has_name or header[4:8] != bytes(4):
            problems.append(f"{path.relative_to(root)} has a name or time stamp (not gzip -n)")


def check_fortify(source, build, problems):
    cache = (build / "CMakeCache.txt").read_text(encoding="utf-8")

    def setting(name):
        found = re.search(rf"^{name}:\w+=(.*)$", cache, re.M)
        return found[1] if found else ""

    if setting("CMAKE_BUILD_TYPE") not in OPTIMISED_BUILD_TYPES:
        return
    if "-fsanitize=" in setting("CMAKE_CXX_FLAGS"):
        return

    def is_program_file(path):
        return path.is_relative_to(source) and path.relative_to(source).parts[0] in PROGRAM_SOURCES

    # A unity build compiles files of its own that include the program's sources.
    def is_program_source(command):
        path = Path(command["file"]).resolve()
        if path.is_relative_to(build) and "Unity" in path.parts:
            included = re.findall(r'^#include "(.*)"$', path.read_text(encoding="utf-8"), re.M)
            return any(is_program_file(Path(name).resolve()) for name in included)
        return is_program_file(path)

    commands = json.loads((build / "compile_commands.json").read_text(encoding="utf-8"))
    sources = [command for command in commands if is_program_source(command)]
    if not sources:
        problems.append("compile_commands.json names no source of the program")
    for command in sources:
        if "-D_FORTIFY_SOURCE=2" not in command["command"].split():
            problems.append(f"{command['file']} is compiled without -D_FORTIFY_SOURCE=2")


def main():
    source, build, root = (Path(a).resolve() for a in sys.argv[1:4])
    version, maintainer = sys.argv[4:6]
    problems = []
    check_copyright(source, root, problems)
    check_changelog(source, root, version, maintainer, problems)
    check_manual_pages(source, root, problems)
    check_gzip_headers(root, problems)
    check_fortify(source, build, problems)
    for problem in problems:
        print(problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
