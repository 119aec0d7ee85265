#!/usr/bin/env python3
# Gives a linked PE image a link time stamp derived from its content, as
# hash-style reproducible linkers do. The linker writes 0 there
# (--no-insert-timestamp, so that builds are reproducible), which virus
# scanners flag; a real time would make every build another file.
#
#   pe_link_stamp.py IMAGE
#
# The stamp is the first four bytes (little-endian) of the SHA-256 of the
# image with its stamp and checksum fields zeroed, or 1 where those are 0.
# So it is the same for the same image, whatever stamp it had before, and
# running this again changes nothing. The PE checksum, when the linker set
# one, is made anew; no other byte changes. It is not a time: tools that
# show it as one show a date between 1970 and 2106.
import hashlib
import struct
import sys

PE_OFFSET_FIELD = 0x3C
STAMP = 8  # from the PE signature: "PE\0\0", machine, section count, stamp
CHECKSUM = 24 + 64  # from the PE signature: the optional header's CheckSum


def pe_checksum(data):
    """The image checksum of `data`, whose checksum field holds zero: its
    16-bit words summed with end-around carry, plus its length."""
    padded = data + b"\0" if len(data) % 2 else data
    total = 0
    for (word,) in struct.iter_unpack("<H", padded):
        total += word
        total = (total & 0xFFFF) + (total >> 16)
    return total + len(data)


def content_stamp(data, pe):
    blank = bytearray(data)
    blank[pe + STAMP:pe + STAMP + 4] = bytes(4)
    blank[pe + CHECKSUM:pe + CHECKSUM + 4] = bytes(4)
    return int.from_bytes(hashlib.sha256(blank).digest()[:4], "little") or 1


def main(path):
    with open(path, "rb") as file:
        data = bytearray(file.read())
    pe = struct.unpack_from("<I", data, PE_OFFSET_FIELD)[0] if len(data) >= 64 else 0
    if data[:2] != b"MZ" or data[pe:pe + 4] != b"PE\0\0" or len(data) < pe + CHECKSUM + 4:
        print(f"pe_link_stamp: {path} is not a PE image", file=sys.stderr)
        return 1
    struct.pack_into("<I", data, pe + STAMP, content_stamp(data, pe))
    if struct.unpack_from("<I", data, pe + CHECKSUM)[0] != 0:
        struct.pack_into("<I", data, pe + CHECKSUM, 0)
        struct.pack_into("<I", data, pe + CHECKSUM, pe_checksum(bytes(data)))
    with open(path, "r+b") as file:
        file.write(data)
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        print("usage: pe_link_stamp.py IMAGE", file=sys.stderr)
        sys.exit(2)
    sys.exit(main(sys.argv[1]))
