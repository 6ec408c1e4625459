#!/usr/bin/env python3
"""Makes the Windows archive with CPack and checks what a Windows user gets in hand.

    check_archive.py CPACK CPACK_CONFIG OBJDUMP FILE...

FILE... are the names the archive must hold, all in one folder, nothing else. Every program
and DLL in it may import only system DLLs and DLLs of the archive (everything else is linked
statically); README.txt has Windows line ends. Prints one line per check; exits non-zero on
any failure.
"""
import pathlib
import subprocess
import sys
import tempfile
import zipfile

# The import table as the static PE checker reads it (no bytecode left in the source tree).
sys.dont_write_bytecode = True
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent))
from check_pe_exports import read_imports  # noqa: E402

# DLLs every Windows has.
SYSTEM_DLLS = {'kernel32.dll', 'user32.dll', 'gdi32.dll', 'comctl32.dll', 'shell32.dll', 'advapi32.dll',
               'msvcrt.dll', 'ole32.dll', 'ws2_32.dll'}

failed = 0


def check(ok, what):
    global failed
    print(('ok   ' if ok else 'FAIL ') + what)
    failed += 0 if ok else 1
    return ok


def main():
    cpack, config, objdump, expected = sys.argv[1], sys.argv[2], sys.argv[3], sorted(sys.argv[4:])
    with tempfile.TemporaryDirectory() as scratch:
        made = subprocess.run([cpack, '--config', config, '-B', scratch], capture_output=True, text=True)
        check(made.returncode == 0, 'cpack makes the archive' + ('' if made.returncode == 0 else ':\n' + made.stdout + made.stderr))
        archives = sorted(pathlib.Path(scratch).glob('*.zip'))
        if not check(len(archives) == 1, 'one zip archive: ' + ', '.join(a.name for a in archives)):
            return 1
        archive = zipfile.ZipFile(archives[0])
        names = [info.filename for info in archive.infolist() if not info.is_dir()]
        folder = archives[0].stem
        check(all(name.startswith(folder + '/') for name in names), f'everything is in the folder {folder}/')
        held = sorted(name.split('/', 1)[-1] for name in names)
        check(held == expected, 'it holds ' + ' '.join(held) + ('' if held == expected else ' (expected ' + ' '.join(expected) + ')'))

        unpacked = pathlib.Path(scratch) / 'unpacked'
        archive.extractall(unpacked)
        local = {name.lower() for name in held}
        for binary in sorted((unpacked / folder).glob('*')):
            if binary.suffix.lower() not in ('.exe', '.dll'):
                continue
            foreign = [dll for dll in read_imports(objdump, str(binary)) if dll not in SYSTEM_DLLS | local]
            check(not foreign, f'{binary.name} needs nothing but system DLLs and the archive\'s'
                  + (': it imports ' + ', '.join(foreign) if foreign else ''))
        readme = (unpacked / folder / 'README.txt').read_bytes()
        check(b'\r\n' in readme and readme.count(b'\n') == readme.count(b'\r\n'), 'README.txt has Windows line ends')
    print(f'{failed} failed')
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
