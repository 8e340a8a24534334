#!/usr/bin/python3
"""Checks the files named on standard input (NUL-separated, as git ls-files -z
gives them) against what .editorconfig says of each: the charset, the line
ends, the final newline, no trailing blanks, no tab indents. Names each
place that differs and exits with status 1 if there is one.
"""

import os
import sys

import editorconfig

BOM = b"\xef\xbb\xbf"


def problems(path, rules):
    with open(path, "rb") as file:
        data = file.read()
    charset = rules.get("charset", "unset")
    if charset in ("utf-8", "utf-8-bom"):
        if data.startswith(BOM) != (charset == "utf-8-bom"):
            yield 1, "a BOM" if charset == "utf-8" else "no BOM"
        try:
            data.decode("utf-8")
        except UnicodeDecodeError as error:
            yield data.count(b"\n", 0, error.start) + 1, "not UTF-8"
    if rules.get("insert_final_newline") == "true" and data and not data.endswith(b"\n"):
        yield data.count(b"\n") + 1, "no newline at the end"
    lines = data.split(b"\n")
    for number, line in enumerate(lines, 1):
        if rules.get("end_of_line") == "lf" and line.endswith(b"\r"):
            yield number, "a CR LF line end"
        if rules.get("trim_trailing_whitespace") == "true" and line.rstrip(b"\r") != line.rstrip(b"\r \t"):
            yield number, "blanks at the end of the line"
        if rules.get("indent_style") == "space" and line.startswith(b"\t"):
            yield number, "indented with a tab"


def main():
    found = 0
    for path in sys.stdin.buffer.read().decode("utf-8").split("\0"):
        if not path or not os.path.isfile(path):
            continue
        rules = editorconfig.get_properties(os.path.abspath(path))
        for number, what in problems(path, rules):
            print(f"{path}:{number}: {what}, against .editorconfig")
            found += 1
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
