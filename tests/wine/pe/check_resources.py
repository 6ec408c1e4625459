#!/usr/bin/env python3
"""Static check of telvora.exe's resources, read back with the toolchain's windres, which
decompiles a program's resources into a resource script: no Windows, no wine needed.

    check_resources.py WINDRES TELVORA_EXE

- the icon group MAINICON, with at least one image, each of them present;
- one version resource, in U.S. English: file and product version 2.0.0.0 in the fixed
  part, the translation U.S. English with code page 1252, and one string table, 040904E4,
  holding exactly "FileVersion" "2.0.0.0" and "ProductVersion" "1.0.0.0".

The rest of the program's static facts (no exports, the GUI subsystem, tarvikhf32.dll
imported by ordinal) are check_pe_exports.py's; the DLLs it may need, the archive test's.
Prints one line per check ("ok   ..." or "FAIL ...") and "N passed, N failed"; exits 1 on
any failure, 2 when windres cannot read the file.
"""
import re
import subprocess
import sys

passed = failed = 0


def check(ok, what):
    global passed, failed
    print(("ok   " if ok else "FAIL ") + what)
    passed, failed = passed + bool(ok), failed + (not ok)
    return ok


def resource_script(windres, program):
    result = subprocess.run([windres, "--input-format=coff", "--output-format=rc", program],
                            capture_output=True, text=True)
    if result.returncode != 0:
        print("check_resources: %s cannot read %s: %s" % (windres, program, result.stderr.strip()))
        sys.exit(2)
    return result.stdout


def resources(script):
    """[(type, name, LANGUAGE statement in force, [lines of its body])] of the script."""
    found = []
    language = None
    lines = script.splitlines()
    i = 0
    while i < len(lines):
        line = lines[i]
        if line.startswith("LANGUAGE "):
            language = line.split(None, 1)[1].strip()
        header = re.match(r'^("[^"]*"|\S+) (\d+|VERSIONINFO)\b', line)
        if header and not line.startswith(("LANGUAGE", "BEGIN", "END")):
            body, depth = [], 0
            i += 1
            while i < len(lines):
                body.append(lines[i])
                depth += lines[i].strip() == "BEGIN"
                depth -= lines[i].strip() == "END"
                if lines[i].strip() == "END" and depth == 0:
                    break
                i += 1
            kind = {"3": "icon", "14": "group icon"}.get(header.group(2), header.group(2).lower())
            found.append((kind, header.group(1).strip('"'), language, body))
        i += 1
    return found


def main():
    windres, program = sys.argv[1], sys.argv[2]
    found = resources(resource_script(windres, program))

    icons = {name for kind, name, _, _ in found if kind == "icon"}
    groups = [body for kind, name, _, body in found if kind == "group icon" and name == "MAINICON"]
    if check(len(groups) == 1, "the icon MAINICON is there"):
        members = [m.group(1) for m in (re.search(r",\s*(\d+),?\s*/\* Element no", line) for line in groups[0]) if m]
        check(members and all(member in icons for member in members),
              "with %d images, each present (%s)" % (len(members), " ".join(members)))

    versions = [(language, body) for kind, _, language, body in found if kind == "versioninfo"]
    if not check(len(versions) == 1, "one version resource"):
        print("%d passed, %d failed" % (passed, failed))
        return 1
    language, body = versions[0]
    text = "\n".join(body)
    # LANGUAGE 9, 1: primary language 9 (English), sublanguage 1 (U.S.), 0x409.
    check(language == "9, 1", "its language is U.S. English (LANGUAGE %s)" % language)
    for field in ("FILEVERSION", "PRODUCTVERSION"):
        value = re.search(r"^\s*%s\s+(.+)$" % field, text, re.M)
        shown = value.group(1).replace(" ", "") if value else "(none)"
        check(shown == "2,0,0,0", "fixed %s %s" % (field.lower().replace("version", " version"), shown))
    translation = re.findall(r'VALUE "Translation",\s*(.+)$', text, re.M)
    check([t.strip() for t in translation] == ["0x409, 1252"], "translation %s (U.S. English, 1252)" % translation)
    tables = re.findall(r'BLOCK "([0-9A-Fa-f]{8})"', text)
    check([t.upper() for t in tables] == ["040904E4"], "one string table, 040904E4: %s" % ", ".join(tables))
    strings = dict(re.findall(r'VALUE "(\w+)",\s*"([^"]*)"', text))
    check(strings == {"FileVersion": "2.0.0.0", "ProductVersion": "1.0.0.0"},
          'its texts are FileVersion "2.0.0.0" and ProductVersion "1.0.0.0": %s' % strings)
    print("%d passed, %d failed" % (passed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
