#!/usr/bin/env python3
"""Writes the symbols that side modules opened while a program runs want from its main
module: what they import, less what any of the given side modules exports itself and less
what the dynamic loader gives every module. OUTPUT.json gets them as a JSON list for emcc's
EXPORTED_FUNCTIONS, OUTPUT-library.json for DEFAULT_LIBRARY_FUNCS_TO_INCLUDE, which brings
in those that Emscripten's JavaScript library provides.

usage: web_exports.py OUTPUT MODULE.so...
"""
import json
import sys

# What the loader provides to each side module, not the main module's exports.
LOADER_GIVES = {"memory", "__indirect_function_table", "__memory_base", "__table_base", "__stack_pointer"}


def leb(data, at):
    value = shift = 0
    while True:
        byte = data[at]
        at += 1
        value |= (byte & 0x7F) << shift
        shift += 7
        if byte < 0x80:
            return value, at


def name(data, at):
    size, at = leb(data, at)
    return data[at:at + size].decode(), at + size


def skip_limits(data, at):
    flags, at = leb(data, at)
    _, at = leb(data, at)
    if flags & 1:
        _, at = leb(data, at)
    return at


def imports_and_exports(path):
    data = open(path, "rb").read()
    if data[:4] != b"\0asm":
        sys.exit(f"{path}: not a WebAssembly module")
    imports, exports = set(), set()
    at = 8
    while at < len(data):
        section, at = leb(data, at)
        size, at = leb(data, at)
        end = at + size
        if section == 2:
            count, at = leb(data, at)
            for _ in range(count):
                _, at = name(data, at)
                field, at = name(data, at)
                kind = data[at]
                at += 1
                if kind == 0:  # function: its type index
                    _, at = leb(data, at)
                elif kind == 1:  # table: element type and limits
                    at = skip_limits(data, at + 1)
                elif kind == 2:  # memory
                    at = skip_limits(data, at)
                elif kind == 3:  # global: value type and mutability
                    at += 2
                elif kind == 4:  # tag
                    at += 1
                    _, at = leb(data, at)
                if kind in (0, 3, 4):
                    imports.add(field)
        elif section == 7:
            count, at = leb(data, at)
            for _ in range(count):
                field, at = name(data, at)
                at += 1
                _, at = leb(data, at)
                exports.add(field)
        at = end
    return imports, exports


def main():
    output, modules = sys.argv[1], sys.argv[2:]
    wanted, given = set(), set()
    for module in modules:
        imports, exports = imports_and_exports(module)
        wanted |= imports
        given |= exports
    symbols = sorted(s for s in wanted - given - LOADER_GIVES if not s.startswith("invoke_"))
    write(output + ".json", ["_main"] + ["_" + s for s in symbols])
    # SDL's audio calls these from its own JavaScript, which emcc does not look into.
    write(output + "-library.json", symbols + ["$autoResumeAudioContext", "$dynCall"])


def write(path, symbols):
    text = json.dumps(symbols, indent=0)
    try:
        if open(path).read() == text:
            return
    except OSError:
        pass
    open(path, "w").write(text)


main()
