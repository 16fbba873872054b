#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the installer's WiX source for wixl: every file of the staged folder into
Program Files\\kraska, a Start-menu entry for the program, and nothing left behind on removal.
The identifiers are derived from the file names, so the same files give the same source.

Usage: installer.py STAGED_FOLDER VERSION > kraska.wxs
"""
import os
import sys
import uuid
from xml.sax.saxutils import quoteattr

# The product's family: every version of kraska upgrades the one before.
UPGRADE_CODE = "6B4E3C2A-9F1D-4E7B-8A5C-2D0F1E3B4A59"
NAMESPACE = uuid.UUID(UPGRADE_CODE)


def guid(text):
    return str(uuid.uuid5(NAMESPACE, text)).upper()


def ident(prefix, path):
    return prefix + "_" + "".join(c if c.isalnum() else "_" for c in path)


def main():
    stage, version = sys.argv[1], sys.argv[2]
    out = []
    w = out.append
    w('<?xml version="1.0" encoding="utf-8"?>')
    w('<Wix xmlns="http://schemas.microsoft.com/wix/2006/wi">')
    w(f'  <Product Id="{guid("product " + version)}" Name="kraska" Language="1033"'
      f' Codepage="65001" Version="{version}" Manufacturer="Kraska developers"'
      f' UpgradeCode="{UPGRADE_CODE}">')
    w('    <Package InstallerVersion="500" Compressed="yes" InstallScope="perMachine"'
      ' Description="kraska, a small painting program" />')
    w('    <Media Id="1" Cabinet="kraska.cab" EmbedCab="yes" />')
    w('    <MajorUpgrade DowngradeErrorMessage="A newer version of kraska is installed." />')
    w('    <Icon Id="kraska.ico" SourceFile=' + quoteattr(os.path.join(stage, "kraska.exe")) + ' />')
    w('    <Property Id="ARPPRODUCTICON" Value="kraska.ico" />')
    w('    <Directory Id="TARGETDIR" Name="SourceDir">')
    w('      <Directory Id="ProgramFiles64Folder">')
    w('        <Directory Id="INSTALLDIR" Name="kraska">')
    components = []

    def add_folder(folder, depth):
        pad = "  " * depth
        for entry in sorted(os.listdir(folder)):
            path = os.path.join(folder, entry)
            rel = os.path.relpath(path, stage)
            if os.path.isdir(path):
                w(f'{pad}<Directory Id="{ident("dir", rel)}" Name={quoteattr(entry)}>')
                add_folder(path, depth + 1)
                w(f'{pad}</Directory>')
                continue
            component = ident("cmp", rel)
            components.append(component)
            w(f'{pad}<Component Id="{component}" Guid="{guid("file " + rel)}" Win64="yes">')
            w(f'{pad}  <File Id="{ident("file", rel)}" Name={quoteattr(entry)}'
              f' Source={quoteattr(path)} KeyPath="yes" />')
            w(f'{pad}</Component>')

    add_folder(stage, 5)
    w('        </Directory>')
    w('      </Directory>')
    w('      <Directory Id="ProgramMenuFolder" />')
    w('    </Directory>')
    # The Start-menu entry, in the menu of all users; its key path is a value of its own.
    w('    <DirectoryRef Id="ProgramMenuFolder">')
    w(f'      <Component Id="cmp_shortcut" Guid="{guid("shortcut")}" Win64="yes">')
    w('        <Shortcut Id="StartMenuShortcut" Name="kraska" Description="A small painting program"'
      ' Target="[INSTALLDIR]kraska.exe" WorkingDirectory="INSTALLDIR" />')
    w('        <RegistryValue Root="HKLM" Key="Software\\kraska" Name="StartMenuShortcut"'
      ' Type="integer" Value="1" KeyPath="yes" />')
    w('      </Component>')
    w('    </DirectoryRef>')
    w('    <Feature Id="Program" Title="kraska" Level="1">')
    for component in components + ["cmp_shortcut"]:
        w(f'      <ComponentRef Id="{component}" />')
    w('    </Feature>')
    w('  </Product>')
    w('</Wix>')
    print("\n".join(out))


main()
