#!/usr/bin/env python3
"""Static checks of telvora.exe, for the build that cannot run it (32-bit, on machines
without 32-bit execution) and for the one that can:

    check_telvora_exe.py TELVORA_EXE

- a GUI-subsystem program for the build's machine;
- tarvikhf32.dll imported by ordinal only: the fourteen operations, no names;
- no DLL but the system's and tarvikhf32.dll (the rest is linked statically);
- the icon MAINICON, and a version resource: 2.0.0.0 for file and product in the fixed part,
  U.S. English with code page 1252, "FileVersion" "2.0.0.0" and "ProductVersion" "1.0.0.0".

Prints one line per check; exits non-zero on any failure.
"""
import pathlib
import struct
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import pe_file  # noqa: E402

OPERATION_ORDINALS = {5, 7, 8, 19, 21, 25, 32, 35, 36, 37, 38, 50, 55, 56}
SYSTEM_DLLS = {'kernel32.dll', 'user32.dll', 'gdi32.dll', 'comctl32.dll', 'shell32.dll', 'advapi32.dll', 'msvcrt.dll'}

failed = 0


def check(ok, what):
    global failed
    print(('ok   ' if ok else 'FAIL ') + what)
    failed += 0 if ok else 1
    return ok


def main():
    exe = pe_file.PEFile(sys.argv[1])
    check(exe.machine in (pe_file.MACHINE_I386, pe_file.MACHINE_AMD64), f'machine {exe.machine:#x}'
          + (' (32-bit, as shipped)' if exe.machine == pe_file.MACHINE_I386 else ''))
    check(exe.subsystem == pe_file.SUBSYSTEM_WINDOWS_GUI, f'subsystem {exe.subsystem} (2: Windows GUI, no console)')

    imports = {dll.lower(): entries for dll, entries in exe.imports().items()}
    serial = imports.get('tarvikhf32.dll', [])
    by_name = [entry for entry in serial if isinstance(entry, str)]
    check(serial and not by_name, 'tarvikhf32.dll is imported by ordinal only'
          + (': by name ' + ', '.join(by_name) if by_name else ''))
    ordinals = {entry for entry in serial if isinstance(entry, int)}
    check(ordinals == OPERATION_ORDINALS, 'its ordinals are the fourteen operations: ' + ' '.join(map(str, sorted(ordinals))))
    others = sorted(set(imports) - SYSTEM_DLLS - {'tarvikhf32.dll'})
    check(not others, 'no other DLL is needed' + (': ' + ', '.join(others) if others else ''))

    resources = exe.resources()
    groups = [(name, data) for kind, name, _, data in resources if kind == pe_file.RT_GROUP_ICON]
    icons = {name for kind, name, _, _ in resources if kind == pe_file.RT_ICON}
    main_icon = [data for name, data in groups if name == 'MAINICON']
    if check(len(main_icon) == 1, 'the icon MAINICON is there'):
        count = struct.unpack_from('<H', main_icon[0], 4)[0]
        members = [struct.unpack_from('<H', main_icon[0], 6 + 14 * i + 12)[0] for i in range(count)]
        check(count > 0 and all(member in icons for member in members),
              f'with {count} images, each present')

    versions = [(language, data) for kind, _, language, data in resources if kind == pe_file.RT_VERSION]
    if not check(len(versions) == 1, 'one version resource'):
        return 1
    language, data = versions[0]
    check(language == 0x409, f'its language is U.S. English ({language:#06x})')
    info = pe_file.version_info(data)
    check(info['file'] == (2, 0, 0, 0), 'fixed file version ' + '.'.join(map(str, info['file'])))
    check(info['product'] == (2, 0, 0, 0), 'fixed product version ' + '.'.join(map(str, info['product'])))
    check(info['translations'] == [(0x409, 1252)], f'translation: {info["translations"]} (U.S. English, 1252)')
    tables = {table.upper(): strings for table, strings in info['strings'].items()}
    check(list(tables) == ['040904E4'], 'one string table, 040904E4: ' + ', '.join(info['strings']))
    strings = tables.get('040904E4', {})
    check(strings == {'FileVersion': '2.0.0.0', 'ProductVersion': '1.0.0.0'},
          f'its texts are FileVersion "2.0.0.0" and ProductVersion "1.0.0.0": {strings}')
    print(f'{failed} failed')
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
