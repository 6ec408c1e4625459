#!/usr/bin/env python3
"""Static check of a Windows DLL's exports, or a program's, and of what a program imports,
with objdump: no Windows, no wine needed.

    check_pe_exports.py OBJDUMP FILE --def DEF --header HEADER [--gui] [--imports-by-ordinal DEF]...
    check_pe_exports.py OBJDUMP FILE --no-exports [--gui] [--imports-by-ordinal DEF]...

With --def and --header, FILE must export exactly the names of DEF, each at its ordinal and
under its plain name, and nothing else. For a 32-bit FILE every export must also be a WINAPI
(stdcall) function that removes its own arguments: each return reachable from the export
(through jumps, thunks and cold parts, not into calls) must be `ret 4 x N`, where N is the
number of 32-bit arguments the HEADER declares for the function (8 bytes for a 64-bit one).
DEF's own `name@bytes` must agree with the header. With --no-exports (a program), FILE must
export nothing.

--gui: FILE is a Windows GUI program (subsystem 2), which opens no console.
--imports-by-ordinal DEF: FILE imports the DLL that DEF names (its LIBRARY line) by ordinal
only, never by name, and each ordinal is one that DEF exports.

The header's declarations are read where they have the form
    <PREFIX>_API <type> <PREFIX>_CALL Name(<parameters>);
which is how the project's public headers declare every export.

Prints one line per check ("ok   ..." or "FAIL ...") and "N passed, N failed"; exits 1 on any
failure, 2 when the input cannot be read.
"""

import argparse
import re
import subprocess
import sys


class Report:
    def __init__(self):
        self.passed = 0
        self.failed = 0

    def check(self, ok, what):
        if ok:
            self.passed += 1
            print("ok   " + what)
        else:
            self.failed += 1
            print("FAIL " + what)
        return ok


def run(command):
    result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit("check_pe_exports: %s failed: %s" % (" ".join(command), result.stderr.strip()))
    return result.stdout


# ---- What is expected --------------------------------------------------------------------

def read_def(path):
    """A module-definition file: (the LIBRARY it names or None, its EXPORTS as
    [(name, ordinal, bytes or None)])."""
    library = None
    exports = []
    in_exports = False
    with open(path) as f:
        for raw in f:
            line = raw.split(";", 1)[0].strip()
            if not line:
                continue
            if re.match(r"^(LIBRARY|NAME|DESCRIPTION|VERSION|HEAPSIZE|STACKSIZE|SECTIONS)\b", line):
                in_exports = False
                if line.startswith("LIBRARY") and len(line.split()) > 1:
                    library = line.split()[1].strip('"')
                continue
            if line == "EXPORTS":
                in_exports = True
                continue
            if not in_exports:
                continue
            match = re.match(r"^([A-Za-z_]\w*)(?:@(\d+))?\s+@(\d+)\b", line)
            if not match:
                sys.exit("check_pe_exports: %s: cannot read the export line %r" % (path, line))
            stack_bytes = int(match.group(2)) if match.group(2) else None
            exports.append((match.group(1), int(match.group(3)), stack_bytes))
    return library, exports


def argument_bytes(parameter):
    """Stack bytes a parameter takes in a 32-bit WINAPI call."""
    words = parameter.replace("*", " * ").split()
    if "*" in words:
        return 4
    if any(w in ("int64_t", "uint64_t", "double", "__int64") for w in words) or parameter.count("long long"):
        return 8
    return 4


def read_header(path):
    """Stack bytes of each exported function the header declares: {name: bytes}."""
    with open(path) as f:
        text = re.sub(r"/\*.*?\*/", " ", f.read(), flags=re.S)
    text = re.sub(r"//[^\n]*", " ", text)
    declarations = {}
    pattern = r"\b\w+_API\b[^;{}()]*?\b\w+_CALL\s+(\w+)\s*\(([^)]*)\)\s*;"
    for name, parameters in re.findall(pattern, text):
        parameters = parameters.strip()
        if parameters in ("", "void"):
            declarations[name] = 0
        else:
            declarations[name] = sum(argument_bytes(p) for p in parameters.split(","))
    return declarations


# ---- What the file holds -----------------------------------------------------------------

def read_headers_and_exports(objdump, path):
    """(is 32-bit, image base, {ordinal: rva}, {ordinal: name})."""
    text = run([objdump, "-p", path])
    magic = re.search(r"^Magic\s+([0-9a-fA-F]+)", text, re.M)
    image_base = re.search(r"^ImageBase\s+([0-9a-fA-F]+)", text, re.M)
    if not magic or not image_base:
        sys.exit("check_pe_exports: %s is not a PE file objdump can read" % path)
    is_32_bit = magic.group(1) == "010b"
    base = 0
    addresses = {}
    names = {}
    section = None
    for line in text.splitlines():
        if line.startswith("Export Address Table -- Ordinal Base"):
            base = int(line.split()[-1])
            section = "addresses"
            continue
        if line.startswith("[Ordinal/Name Pointer] Table"):
            section = "names"
            continue
        if section and not line.startswith("\t"):
            section = None
            continue
        if section == "addresses":
            match = re.match(r"^\t\[\s*(\d+)\] \+base\[\s*(\d+)\]\s+([0-9a-fA-F]+)\s+Export RVA", line)
            if match:
                addresses[int(match.group(2))] = int(match.group(3), 16)
            elif "Forwarder RVA" in line:
                ordinal = int(re.search(r"\+base\[\s*(\d+)\]", line).group(1))
                addresses[ordinal] = None
        elif section == "names":
            match = re.match(r"^\t\[\s*(\d+)\] (\S+)", line)
            if match:
                names[base + int(match.group(1))] = match.group(2)
    return is_32_bit, int(image_base.group(1), 16), addresses, names


def read_subsystem(objdump, path):
    """The subsystem number of the optional header (2: Windows GUI, 3: console)."""
    match = re.search(r"^Subsystem\s+([0-9a-fA-F]+)", run([objdump, "-p", path]), re.M)
    if not match:
        sys.exit("check_pe_exports: %s has no subsystem objdump can read" % path)
    return int(match.group(1), 16)


def read_imports(objdump, path):
    """The import table: {DLL name in lower case: [ordinal (int) or name (str), ...]}, in the
    file's order. objdump prints an entry imported by ordinal with the member name "<none>";
    its ordinal is then the low 16 bits of the entry (the column objdump prints it in is
    decimal for one word size and hexadecimal for the other)."""
    imports = {}
    current = None
    in_imports = False
    for line in run([objdump, "-p", path]).splitlines():
        if line.startswith("The Import Tables"):
            in_imports = True
            continue
        if in_imports and line and not line[0].isspace():
            break  # the next part of objdump's report
        if not in_imports:
            continue
        name = re.match(r"^\tDLL Name: (.+)$", line)
        if name:
            current = imports.setdefault(name.group(1).strip().lower(), [])
            continue
        entry = re.match(r"^\t([0-9a-fA-F]+)\t\s*\S+\s+(\S+)", line)
        if entry and current is not None:
            member = entry.group(2)
            current.append(int(entry.group(1), 16) & 0xFFFF if member == "<none>" else member)
    return imports


class Disassembly:
    """Every instruction of the file's code, with the symbol labels between them."""

    def __init__(self, objdump, path):
        self.instructions = {}  # address: (mnemonic, operands)
        self.following = {}     # address: address of the next instruction
        self.labels = {}        # address: symbol
        previous = None
        for line in run([objdump, "-d", "--no-show-raw-insn", path]).splitlines():
            label = re.match(r"^([0-9a-f]+) <(.+)>:$", line)
            if label:
                self.labels[int(label.group(1), 16)] = label.group(2)
                continue
            match = re.match(r"^\s*([0-9a-f]+):\t(.*)$", line)
            if not match:
                continue
            address = int(match.group(1), 16)
            words = match.group(2).split()
            while words and words[0] in ("repz", "rep", "bnd", "notrack", "data16", "cs", "ds"):
                words = words[1:]
            if not words:
                continue
            self.instructions[address] = (words[0], " ".join(words[1:]))
            if previous is not None:
                self.following[previous] = address
            previous = address

    def symbol_range(self, address):
        """The addresses of the instructions of the symbol that holds `address`."""
        starts = sorted(a for a in self.labels if a <= address)
        if not starts:
            return []
        start = starts[-1]
        later = [a for a in self.labels if a > start]
        end = min(later) if later else None
        return [a for a in self.instructions if a >= start and (end is None or a < end)]

    def returns_from(self, entry):
        """{address: bytes popped} of every return reachable from `entry`, and the problems
        met on the way."""
        returns = {}
        problems = []
        seen = set()
        pending = [entry]
        while pending:
            address = pending.pop()
            while address is not None and address not in seen:
                if address not in self.instructions:
                    problems.append("no instruction at %#x" % address)
                    break
                seen.add(address)
                mnemonic, operands = self.instructions[address]
                if mnemonic in ("ret", "retl"):
                    returns[address] = int(operands.lstrip("$"), 16) if operands else 0
                    break
                if mnemonic in ("jmp", "jmpl"):
                    if operands.startswith("*"):
                        # A jump through a table: every return of the function that holds it.
                        for other in self.symbol_range(address):
                            if self.instructions[other][0] in ("ret", "retl"):
                                operand = self.instructions[other][1]
                                returns[other] = int(operand.lstrip("$"), 16) if operand else 0
                    else:
                        pending.append(int(operands.split()[0], 16))
                    break
                if (mnemonic.startswith("j") or mnemonic.startswith("loop")) and re.match(r"^[0-9a-f]+\b", operands):
                    pending.append(int(operands.split()[0], 16))
                if mnemonic in ("ud2", "hlt", "int3"):
                    break
                address = self.following.get(address)
                # Falling into the next symbol means the previous call did not return
                # (_Unwind_Resume, abort): that code is another function's.
                if address in self.labels:
                    break
        return returns, problems


# ---- The checks --------------------------------------------------------------------------

def check_exports(report, objdump, path, def_path, header_path):
    _, expected = read_def(def_path)
    declared = read_header(header_path)
    is_32_bit, image_base, addresses, names = read_headers_and_exports(objdump, path)

    for name, ordinal, def_bytes in expected:
        report.check(name in declared, "%s is declared in %s" % (name, header_path))
        if name in declared and def_bytes is not None:
            report.check(def_bytes == declared[name],
                         "%s@%d in %s agrees with the header's %d bytes of arguments"
                         % (name, def_bytes, def_path, declared[name]))

    actual = sorted((names.get(ordinal, "(no name)"), ordinal) for ordinal in addresses)
    wanted = sorted((name, ordinal) for name, ordinal, _ in expected)
    for name, ordinal in wanted:
        report.check((name, ordinal) in actual, "%s exported at ordinal %d" % (name, ordinal))
    extra = [entry for entry in actual if entry not in wanted]
    report.check(not extra and len(actual) == len(wanted),
                 "nothing else is exported" + ("" if not extra else ": also %s" % ", ".join(
                     "%s at %d" % entry for entry in extra)))

    if not is_32_bit:
        print("     (64-bit file: one calling convention, no stack bytes to check)")
        return
    disassembly = Disassembly(objdump, path)
    for name, ordinal, _ in expected:
        if name not in declared or addresses.get(ordinal) is None or names.get(ordinal) != name:
            continue
        expected_bytes = declared[name]
        returns, problems = disassembly.returns_from(image_base + addresses[ordinal])
        popped = sorted(set(returns.values()))
        described = ", ".join("ret %d at %#x" % (returns[a], a) for a in sorted(returns))
        report.check(not problems and popped == [expected_bytes],
                     "%s pops %s bytes, as WINAPI with %d bytes of arguments must (%s)"
                     % (name, "/".join(str(b) for b in popped) or "no", expected_bytes,
                        "; ".join(problems) or described or "no return found"))


def check_imports_by_ordinal(report, imports, def_path):
    library, exports = read_def(def_path)
    if not library:
        sys.exit("check_pe_exports: %s names no LIBRARY" % def_path)
    entries = imports.get(library.lower())
    if not report.check(entries is not None, "%s is imported" % library):
        return
    by_name = sorted(entry for entry in entries if isinstance(entry, str))
    report.check(not by_name, "%s is imported by ordinal only" % library + (
        "" if not by_name else ": by name %s" % ", ".join(by_name)))
    ordinals = sorted({entry for entry in entries if isinstance(entry, int)})
    unknown = [ordinal for ordinal in ordinals if ordinal not in {o for _, o, _ in exports}]
    report.check(not unknown, "its ordinals %s are all %s's exports" % (
        " ".join(map(str, ordinals)) or "(none)", def_path) + (
        "" if not unknown else ": not %s" % " ".join(map(str, unknown))))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("objdump")
    parser.add_argument("file")
    parser.add_argument("--def", dest="def_path")
    parser.add_argument("--header")
    parser.add_argument("--no-exports", action="store_true")
    parser.add_argument("--gui", action="store_true")
    parser.add_argument("--imports-by-ordinal", action="append", default=[], metavar="DEF")
    arguments = parser.parse_args()

    report = Report()
    if arguments.no_exports:
        _, _, addresses, names = read_headers_and_exports(arguments.objdump, arguments.file)
        report.check(not addresses, "nothing is exported" + (
            "" if not addresses else ": %s" % ", ".join(names.get(o, "#%d" % o) for o in sorted(addresses))))
    elif arguments.def_path and arguments.header:
        check_exports(report, arguments.objdump, arguments.file, arguments.def_path, arguments.header)
    else:
        parser.error("give --def and --header, or --no-exports")
    if arguments.gui:
        subsystem = read_subsystem(arguments.objdump, arguments.file)
        report.check(subsystem == 2, "subsystem %d (2: Windows GUI, no console)" % subsystem)
    if arguments.imports_by_ordinal:
        imports = read_imports(arguments.objdump, arguments.file)
        for def_path in arguments.imports_by_ordinal:
            check_imports_by_ordinal(report, imports, def_path)
    print("%d passed, %d failed" % (report.passed, report.failed))
    return 1 if report.failed else 0


if __name__ == "__main__":
    sys.exit(main())
