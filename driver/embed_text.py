#!/usr/bin/env python3
"""Writes a C++ source file whose function returns a file's bytes as a string.

Usage: embed_text.py INPUT FUNCTION_NAME OUTPUT.cpp
"""
import sys


def literal_lines(data: bytes):
    # Every byte outside printable ASCII becomes a three-digit octal escape,
    # so no escape can run into the next character.
    for line in data.splitlines(keepends=True):
        out = []
        for byte in line:
            char = chr(byte)
            if char in '\\"':
                out.append('\\' + char)
            elif 32 <= byte < 127 and char != '?':
                out.append(char)
            else:
                out.append('\\%03o' % byte)
        yield '"' + ''.join(out) + '"'


def main():
    source, function, output = sys.argv[1:4]
    with open(source, 'rb') as handle:
        data = handle.read()
    body = '\n'.join(literal_lines(data)) or '""'
    text = ('// Generated from %s by driver/embed_text.py; do not edit.\n'
            '#include <string>\n\n'
            'namespace {\nconst char kText[] =\n%s;\n}  // namespace\n\n'
            'std::string %s() { return std::string(kText, sizeof kText - 1); }\n'
            % (source.rsplit('/', 1)[-1], body, function))
    with open(output, 'w', encoding='ascii') as handle:
        handle.write(text)


if __name__ == '__main__':
    main()
