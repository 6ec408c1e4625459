"""A reader for the parts of a Windows PE file (32- or 64-bit) that the static checks look
at: machine, subsystem, import table, resources and the version resource. Standard library
only; reads the file as bytes and maps RVAs through the section table.
"""
import struct

MACHINE_I386 = 0x14C
MACHINE_AMD64 = 0x8664
SUBSYSTEM_WINDOWS_GUI = 2
RT_ICON = 3
RT_GROUP_ICON = 14
RT_VERSION = 16


class PEFile:
    def __init__(self, path):
        self.data = open(path, 'rb').read()
        if self.data[:2] != b'MZ':
            raise ValueError(f'{path}: no MZ header')
        pe = struct.unpack_from('<I', self.data, 0x3C)[0]
        if self.data[pe:pe + 4] != b'PE\0\0':
            raise ValueError(f'{path}: no PE signature')
        self.machine, sections, _, _, _, optional_size, _ = struct.unpack_from('<HHIIIHH', self.data, pe + 4)
        optional = pe + 24
        magic = struct.unpack_from('<H', self.data, optional)[0]
        self.is64 = magic == 0x20B
        self.subsystem = struct.unpack_from('<H', self.data, optional + 68)[0]
        directories = optional + (112 if self.is64 else 96)
        self.directories = [struct.unpack_from('<II', self.data, directories + 8 * i) for i in range(16)]
        self.sections = []
        table = optional + optional_size
        for i in range(sections):
            virtual_size, address, raw_size, raw_pointer = struct.unpack_from('<IIII', self.data, table + 40 * i + 8)
            self.sections.append((address, max(virtual_size, raw_size), raw_pointer))

    def offset(self, rva):
        for address, size, raw in self.sections:
            if address <= rva < address + size:
                return raw + rva - address
        raise ValueError(f'RVA {rva:#x} is in no section')

    def c_string(self, rva):
        start = self.offset(rva)
        return self.data[start:self.data.index(b'\0', start)].decode('ascii')

    def imports(self):
        """{dll name: [ordinal (int) or name (str), ...]} in the file's order."""
        rva, size = self.directories[1]
        found = {}
        if not rva:
            return found
        descriptor = self.offset(rva)
        thunk_size, ordinal_flag = (8, 1 << 63) if self.is64 else (4, 1 << 31)
        while True:
            lookup, _, _, name, first = struct.unpack_from('<IIIII', self.data, descriptor)
            if not name:
                return found
            entries = []
            thunk = self.offset(lookup or first)
            while True:
                value = struct.unpack_from('<Q' if self.is64 else '<I', self.data, thunk)[0]
                if not value:
                    break
                entries.append(value & 0xFFFF if value & ordinal_flag else self.c_string((value & 0x7FFFFFFF) + 2))
                thunk += thunk_size
            found[self.c_string(name)] = entries
            descriptor += 20

    def resources(self):
        """[(type, name, language, bytes)] with type and name ints or strings."""
        rva, _ = self.directories[2]
        if not rva:
            return []
        base = self.offset(rva)
        found = []

        def entries(directory):
            named, numbered = struct.unpack_from('<HH', self.data, base + directory + 12)
            for i in range(named + numbered):
                key, target = struct.unpack_from('<II', self.data, base + directory + 16 + 8 * i)
                if key & 0x80000000:
                    at = base + (key & 0x7FFFFFFF)
                    length = struct.unpack_from('<H', self.data, at)[0]
                    key = self.data[at + 2:at + 2 + 2 * length].decode('utf-16-le')
                yield key, target

        for kind, type_dir in entries(0):
            for name, name_dir in entries(type_dir & 0x7FFFFFFF):
                for language, leaf in entries(name_dir & 0x7FFFFFFF):
                    data_rva, size = struct.unpack_from('<II', self.data, base + leaf)
                    start = self.offset(data_rva)
                    found.append((kind, name, language, self.data[start:start + size]))
        return found


def version_info(resource):
    """The version resource's fixed part and texts:
    {'file': (a, b, c, d), 'product': (a, b, c, d), 'strings': {table: {key: value}},
     'translations': [(language, code page)]}"""
    def block(at):
        length, value_length, kind = struct.unpack_from('<HHH', resource, at)
        end = at + length
        key_end = at + 6
        while resource[key_end:key_end + 2] != b'\0\0':
            key_end += 2
        key = resource[at + 6:key_end].decode('utf-16-le')
        value_at = (key_end + 2 + 3) & ~3
        value_size = value_length * 2 if kind == 1 else value_length
        value = resource[value_at:value_at + value_size]
        children, child = [], (value_at + value_size + 3) & ~3
        while child < end:
            parsed = block(child)
            children.append(parsed)
            child = (parsed[3] + 3) & ~3
        return key, value, children, end

    key, fixed, children, _ = block(0)
    if key != 'VS_VERSION_INFO':
        raise ValueError('not a version resource')
    signature, _, file_ms, file_ls, product_ms, product_ls = struct.unpack_from('<6I', fixed)
    if signature != 0xFEEF04BD:
        raise ValueError('version resource without VS_FIXEDFILEINFO')
    split = lambda ms, ls: (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF)
    info = {'file': split(file_ms, file_ls), 'product': split(product_ms, product_ls), 'strings': {},
            'translations': []}
    for name, _, tables, _ in children:
        if name == 'StringFileInfo':
            for table, _, strings, _ in tables:
                info['strings'][table] = {k: v.decode('utf-16-le').rstrip('\0') for k, v, _, _ in strings}
        elif name == 'VarFileInfo':
            for var, value, _, _ in tables:
                if var == 'Translation':
                    info['translations'] += [struct.unpack_from('<HH', value, i) for i in range(0, len(value), 4)]
    return info
