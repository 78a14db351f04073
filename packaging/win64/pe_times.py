#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The time fields of Windows binaries (PE files), read and cleared.

    pe_times.py check [--epoch N] [--folder PATH]... FILE...
    pe_times.py clear FILE...

check: every time field of each PE file (the file header's, the export,
import, delay-import, resource, debug and load-configuration directories')
is zero or SOURCE_DATE_EPOCH, and no string in it names a build folder: one
of the folders given, or any absolute POSIX path of a source file (what
__FILE__ leaves behind). Each FILE is a .exe or .dll, a folder (every .exe
and .dll below it) or a .zip (every .exe and .dll in it). The epoch
defaults to SOURCE_DATE_EPOCH from the environment. Prints each fault and
fails if there is any.

clear: sets every time field but the file header's to zero in each .exe or
.dll FILE (or below a folder), and the image's checksum to match. The
linker of MinGW-w64's runtime DLLs writes its clock into their export
directories; strip sets the file header's from SOURCE_DATE_EPOCH."""

import argparse
import io
import os
import re
import struct
import sys
import zipfile

# Data directories that hold a time field, by index, and where it is.
EXPORT, IMPORT, RESOURCE, DEBUG, LOAD_CONFIG, DELAY_IMPORT = 0, 1, 2, 6, 10, 13

# An absolute path of a C or C++ source, as __FILE__ or a debug line table
# writes it on the build machine.
SOURCE_PATH = re.compile(rb"(?<![\w.:-])/(?:[\w.+-]+/)+[\w.+-]+\.(?:c|cc|cpp|cxx|h|hh|hpp|inc)(?![\w.])")


class PeError(Exception):
    pass


class Pe:
    """The parts of a PE image the checks read: its sections, to map a
    virtual address to a file offset, and its data directories."""

    def __init__(self, data):
        self.data = data
        if data[:2] != b"MZ" or len(data) < 0x40:
            raise PeError("not a PE file (no MZ header)")
        self.pe = self.u32(0x3C)
        if data[self.pe:self.pe + 4] != b"PE\0\0":
            raise PeError("not a PE file (no PE signature)")
        coff = self.pe + 4
        sections, self.optional_size = self.u16(coff + 2), self.u16(coff + 16)
        optional = coff + 20
        magic = self.u16(optional)
        if magic == 0x20B:
            directories_at, count_at = optional + 112, optional + 108
        elif magic == 0x10B:
            directories_at, count_at = optional + 96, optional + 92
        else:
            raise PeError("unknown optional header magic %#x" % magic)
        self.directories = []
        for n in range(min(self.u32(count_at), 16)):
            self.directories.append((self.u32(directories_at + 8 * n), self.u32(directories_at + 8 * n + 4)))
        self.sections = []
        table = optional + self.optional_size
        for n in range(sections):
            at = table + 40 * n
            virtual_size, virtual_address, raw_size, raw_at = struct.unpack_from("<IIII", data, at + 8)
            self.sections.append((virtual_address, max(virtual_size, raw_size), raw_at, raw_size))

    def u16(self, at):
        if at < 0 or at + 2 > len(self.data):
            raise PeError("truncated at %#x" % at)
        return struct.unpack_from("<H", self.data, at)[0]

    def u32(self, at):
        if at < 0 or at + 4 > len(self.data):
            raise PeError("truncated at %#x" % at)
        return struct.unpack_from("<I", self.data, at)[0]

    def offset(self, rva):
        for virtual_address, size, raw_at, raw_size in self.sections:
            if virtual_address <= rva < virtual_address + size and rva - virtual_address < raw_size:
                return raw_at + rva - virtual_address
        raise PeError("address %#x is in no section" % rva)

    def directory(self, index):
        if index >= len(self.directories) or not self.directories[index][0]:
            return None
        rva, size = self.directories[index]
        return self.offset(rva), size

    def time_fields(self):
        """(where, file offset) of every time field of the image."""
        yield "file header", self.pe + 8
        export = self.directory(EXPORT)
        if export:
            yield "export directory", export[0] + 4
        imports = self.directory(IMPORT)
        if imports:
            at = imports[0]
            while self.u32(at + 12):  # the descriptor's name; zero ends the table
                yield "import descriptor at %#x" % at, at + 4
                at += 20
        delay = self.directory(DELAY_IMPORT)
        if delay:
            at = delay[0]
            while self.u32(at + 4):
                yield "delay-import descriptor at %#x" % at, at + 28
                at += 32
        resources = self.directory(RESOURCE)
        if resources:
            yield from self.resource_tables(resources[0], resources[0], set())
        debug = self.directory(DEBUG)
        if debug:
            for n in range(debug[1] // 28):
                yield "debug directory entry %d" % n, debug[0] + 28 * n + 4
        load_config = self.directory(LOAD_CONFIG)
        if load_config:
            yield "load configuration", load_config[0] + 4

    def checksum_at(self):
        return self.pe + 24 + 64

    def checksum(self):
        """The image checksum as the loader computes it: the 16-bit words of
        the file, the checksum field left out, summed with end-around carry,
        plus the file's length."""
        data = bytearray(self.data)
        data[self.checksum_at():self.checksum_at() + 4] = b"\0\0\0\0"
        if len(data) % 2:
            data.append(0)
        total = sum(struct.unpack("<%dH" % (len(data) // 2), data))
        while total >> 16:
            total = (total & 0xFFFF) + (total >> 16)
        return (total + len(self.data)) & 0xFFFFFFFF

    def resource_tables(self, base, at, seen):
        if at in seen:
            raise PeError("resource directory loops at %#x" % at)
        seen.add(at)
        yield "resource directory at %#x" % at, at + 4
        entries = self.u16(at + 12) + self.u16(at + 14)
        for n in range(entries):
            target = self.u32(at + 16 + 8 * n + 4)
            if target & 0x80000000:
                yield from self.resource_tables(base, base + (target & 0x7FFFFFFF), seen)


def strings(data):
    """The printable runs of at least four characters, in one-byte and in
    UTF-16 little-endian text."""
    yield from re.findall(rb"[\x20-\x7e]{4,}", data)
    for run in re.findall(rb"(?:[\x20-\x7e]\x00){4,}", data):
        yield run.decode("utf-16-le").encode()


def faults(name, data, epoch, folders):
    try:
        pe = Pe(data)
        for where, at in pe.time_fields():
            value = pe.u32(at)
            if value not in (0, epoch):
                yield "%s: %s has the time %d, not 0 or %d" % (name, where, value, epoch)
    except PeError as error:
        yield "%s: %s" % (name, error)
        return
    named = set()
    for text in strings(data):
        for folder in folders:
            if folder in text and folder not in named:
                named.add(folder)
                yield "%s: names the build folder %s" % (name, folder.decode())
        for path in SOURCE_PATH.findall(text):
            if path not in named:
                named.add(path)
                yield "%s: names the source file %s" % (name, path.decode())


def binaries(path):
    """(name, bytes) of every .exe and .dll PATH is or holds."""
    def wanted(name):
        return name.lower().endswith((".exe", ".dll"))

    if os.path.isdir(path):
        for folder, _, files in sorted(os.walk(path)):
            for file in sorted(files):
                if wanted(file):
                    with open(os.path.join(folder, file), "rb") as f:
                        yield os.path.join(folder, file), f.read()
    elif path.lower().endswith(".zip"):
        with zipfile.ZipFile(path) as archive:
            for member in archive.namelist():
                if wanted(member):
                    yield "%s:%s" % (path, member), archive.read(member)
    else:
        with open(path, "rb") as f:
            yield path, f.read()


def clear(path):
    """Zero in every time field of PATH but the file header's."""
    with open(path, "rb") as f:
        data = bytearray(f.read())
    pe = Pe(data)
    fields = [at for where, at in pe.time_fields() if where != "file header" and pe.u32(at)]
    if not fields:
        return 0
    for at in fields:
        data[at:at + 4] = b"\0\0\0\0"
    if pe.u32(pe.checksum_at()):
        struct.pack_into("<I", data, pe.checksum_at(), pe.checksum())
    with open(path, "wb") as f:
        f.write(data)
    return len(fields)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    commands = parser.add_subparsers(dest="command", required=True)
    check = commands.add_parser("check", help="fails on a time field or a build folder")
    check.add_argument("--epoch", type=int, default=os.environ.get("SOURCE_DATE_EPOCH"))
    check.add_argument("--folder", action="append", default=[],
                       help="a build folder no binary may name (repeatable)")
    check.add_argument("files", nargs="+")
    cleared = commands.add_parser("clear", help="zero in every time field but the header's")
    cleared.add_argument("files", nargs="+")
    args = parser.parse_args()

    if args.command == "clear":
        for path in args.files:
            for name, _ in binaries(path):
                try:
                    clear(name)
                except PeError as error:
                    print("%s: %s" % (name, error))
                    return 1
        return 0

    if args.epoch is None:
        parser.error("no --epoch and no SOURCE_DATE_EPOCH")
    folders = [os.fsencode(f.rstrip("/")) for f in args.folder if f.rstrip("/")]
    count, found = 0, []
    for path in args.files:
        for name, data in binaries(path):
            count += 1
            found.extend(faults(name, data, args.epoch, folders))
    for fault in found:
        print(fault)
    if count == 0:
        print("no .exe or .dll in %s" % " ".join(args.files))
        return 1
    print("%d binaries, %d faults" % (count, len(found)))
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
