#!/usr/bin/env python3
"""Generate device.ide, the device list, from the processor headers of gputils.

Usage: tools/gen-device-ide.py [HEADER_DIR] [OUTPUT]
  HEADER_DIR defaults to /usr/share/gputils/header (Debian package gputils),
  OUTPUT defaults to device.ide at the top of the repository.

Each line of the output is one device:

    PIC16F84: PBC PORTA=5 PORTB=8

Devices. Every header p<family><rest>.inc whose family number is 10, 12, 14,
16, 17 or 18 is a device; the name is the file name without "p" and ".inc", in
capitals, after "PIC" (p16f84.inc gives PIC16F84, p14000.inc PIC14000). Skipped:
the headers of other parts (mcp*, pmcv*, ps*, rf*), the helpers (coff.inc,
memory.inc, migrate.inc, p18macro.inc) and the family-wide headers whose name
holds an "x" (p16c5x.inc, p16f5x.inc, p16f1xxx.inc, p18cxxx.inc).

The "PBC" marker (devices the older PicBasic compiler supports) goes to the
PIC12, PIC14 and PIC16 parts with the 14-bit mid-range core that are not
enhanced mid-range. From the header: a 14-bit core has the register PCLATH
(baseline 12-bit parts such as PIC12C508, PIC16C54 or PIC16F57 have none), and an
enhanced mid-range core (PIC12F1xxx, PIC16F1xxx, PIC16LF1xxx) has the register
BSR, which the classic mid-range lacks. PIC10 parts never get the marker.

Ports. For GPIO and PORTA to PORTJ (there is no PORTI) whose register is
defined in the header ("PORTB EQU H'0006'"), the value is the number of pins:
the distinct bit numbers 0 to 7 named R<letter><digit> (RB0 ... RB7) or
GP<digit> (GP0 ... GP5) in the port's ";----- PORTB Bits -----" block. Some old
headers (PIC14000, PIC16C61 ... PIC16C84, the PIC17 parts) define the port
register but name none of its pins there; the count is then taken from the
TRISx block's TRIS<letter><digit> bits, and when that names none either the
port is written with 8, the width of its register, so that the port still
counts as present. A device with no port register at all would still be listed,
with no port keys (gputils has none such today).

The lines are sorted by family (PIC10, PIC12, PIC14, PIC16, PIC17, PIC18), then
by the rest of the name in natural order (digit runs compare as numbers, so
PIC16F84 comes before PIC16F628), and written with LF line ends. A one-line summary goes to standard output.
"""

import os
import re
import sys

PORTS = ["GPIO"] + ["PORT" + c for c in "ABCDEFGHJ"]
DEVICE_FILE = re.compile(r"^p(1[024678])[0-9a-z]+\.inc$")
NOT_DEVICES = {"p18macro.inc"}
EQU = re.compile(r"^([A-Za-z_][A-Za-z0-9_]*)\s+EQU\b", re.IGNORECASE)
BITS_HEADING = re.compile(r"^;-+\s*([A-Za-z0-9_]+)\s+Bits\b")


def registers(lines):
    names = set()
    for line in lines:
        m = EQU.match(line)
        if m:
            names.add(m.group(1).upper())
    return names


def bit_blocks(lines):
    """Map of register name to the symbol names of its ';----- X Bits' block."""
    blocks = {}
    current = None
    for line in lines:
        m = BITS_HEADING.match(line)
        if m:
            current = blocks.setdefault(m.group(1).upper(), [])
            continue
        if line.startswith(";-") or line.startswith(";="):
            current = None
            continue
        if current is not None:
            e = EQU.match(line)
            if e:
                current.append(e.group(1).upper())
    return blocks


def pin_count(symbols, letter):
    pins = set()
    for name in symbols:
        m = re.fullmatch(r"R%s([0-7])" % letter, name) if letter else None
        if not m:
            m = re.fullmatch(r"GP([0-7])", name)
        if not m and letter:
            m = re.fullmatch(r"TRIS%s([0-7])" % letter, name)
        if m:
            pins.add(m.group(1))
    return len(pins)


def ports_of(lines):
    regs = registers(lines)
    blocks = bit_blocks(lines)
    keys = []
    for port in PORTS:
        if port not in regs:
            continue
        letter = "" if port == "GPIO" else port[-1]
        n = pin_count(blocks.get(port, []), letter)
        if n == 0 and letter:
            n = pin_count(blocks.get("TRIS" + letter, []), letter)
        keys.append("%s=%d" % (port, n or 8))
    return keys, regs


def is_pbc(family, regs):
    return family in ("12", "14", "16") and "PCLATH" in regs and "BSR" not in regs


def natural_key(name):
    """PIC, then the two-digit family, then the rest with digit runs compared as numbers."""
    rest = [int(part) if part.isdigit() else part for part in re.split(r"(\d+)", name[5:])]
    return [int(name[3:5])] + rest


def device_lines(header_dir):
    devices = []
    for file_name in sorted(os.listdir(header_dir)):
        m = DEVICE_FILE.match(file_name)
        if not m or "x" in file_name or file_name in NOT_DEVICES:
            continue
        with open(os.path.join(header_dir, file_name), encoding="latin-1") as f:
            lines = f.read().splitlines()
        keys, regs = ports_of(lines)
        name = "PIC" + file_name[1:-4].upper()
        fields = (["PBC"] if is_pbc(m.group(1), regs) else []) + keys
        devices.append((name, name + ":" + "".join(" " + f for f in fields)))
    devices.sort(key=lambda d: natural_key(d[0]))
    return [line for _, line in devices]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    header_dir = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/gputils/header"
    output = sys.argv[2] if len(sys.argv) > 2 else os.path.join(here, "..", "device.ide")
    lines = device_lines(header_dir)
    with open(output, "w", encoding="ascii", newline="\n") as f:
        f.write("".join(line + "\n" for line in lines))
    pbc = sum(1 for line in lines if " PBC" in line)
    print("%s: %d devices, %d marked PBC" % (os.path.normpath(output), len(lines), pbc))


if __name__ == "__main__":
    main()
