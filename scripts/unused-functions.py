#!/usr/bin/env python3
"""Lists the functions that the program's sources define and nothing calls, and fails when
there is one: scripts/unused-functions.py <build-dir>...

Reads the object files of each build's compile database. A function defined out of line in a
source outside tests/ is used when a relocation of any object names it: a call, a virtual
table (overrides), the meta-object code (Qt slots), a test. Give one unoptimised build (the
ASan build) first: there no inlining hides a call. Further builds add the sources only they
compile (the benchmarks)."""
import json
import os
import re
import shlex
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.realpath(os.path.join(os.path.dirname(__file__), ".."))
# Defined for the runtime, not called by the program's code.
ENTRY_POINTS = {"main", "LLVMFuzzerTestOneInput"}


def objects(build):
    """(source path relative to the root, object path) of each entry of the compile database."""
    with open(os.path.join(build, "compile_commands.json")) as database:
        entries = json.load(database)
    for entry in entries:
        words = shlex.split(entry["command"])
        output = words[words.index("-o") + 1]
        source = os.path.relpath(os.path.realpath(entry["file"]), ROOT)
        yield source, os.path.join(entry["directory"], output)


# The symbol each relocation of code or data names; the debug information's are left out.
RELOCATED_SYMBOLS = ("awk '/^Relocation section/ { debug = $3 ~ /debug/ } "
                     "!debug && $3 ~ /^R_X86_64_/ && $5 ~ /^[A-Za-z_]/ { print $5 }'")


def run(command, files, then="cat"):
    """The output of the command over the files, in parallel batches, piped through then."""
    batches = [files[start:start + 20] for start in range(0, len(files), 20)]
    with ThreadPoolExecutor(os.cpu_count()) as pool:
        return "\n".join(pool.map(lambda batch: subprocess.run(
            shlex.join(command + batch) + " | " + then, shell=True, check=True,
            capture_output=True, text=True).stdout, batches))


def demangled(names):
    lines = subprocess.run(["c++filt"], input="\n".join(names), check=True, capture_output=True,
                           text=True).stdout.splitlines()
    return dict(zip(names, lines))


def is_program_source(source):
    return not source.startswith(("tests/", "..")) and "_autogen/" not in source


def main(builds):
    defined = {}  # mangled name -> source
    referenced = set()
    seen = set()  # sources read in an earlier build
    for build in builds:
        found = [(source, path) for source, path in objects(build)
                 if os.path.exists(path) and source not in seen]
        seen.update(source for source, _ in found)
        program = [path for source, path in found if is_program_source(source)]
        source_of = {path: source for source, path in found}
        for line in run(["nm", "-A", "--defined-only"], program).splitlines():
            match = re.match(r"(.*?):[0-9a-f]* T (\S+)$", line)
            if match:
                defined.setdefault(match.group(2), source_of[match.group(1)])
        referenced.update(run(["readelf", "-rW"], [path for _, path in found],
                              RELOCATED_SYMBOLS).split())
    # Constructors and destructors have several mangled names that read the same.
    names = demangled(sorted(set(defined) | referenced))
    used = {names[name] for name in referenced}
    unused = sorted({(defined[name], names[name]) for name in defined
                     if names[name] not in used and name not in ENTRY_POINTS})
    for source, name in unused:
        print(f"{source}: {name} is defined but nothing calls it", file=sys.stderr)
    return 1 if unused else 0


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1:]))
