#!/usr/bin/env python3
"""Makes extra seeds for project_list_fuzzer from a built tree, beside the shipped corpus:
generated project lists (lumvik-bench make-projects) and the shipped templates (the resources'
AppData.plist), each in XML and binary form.

Usage: fuzz/make-seeds.py BUILD OUT
BUILD is a gcc build tree with lumvik-bench and the shipped content built; OUT is made if need be.
"""

import plistlib
import subprocess
import sys
from pathlib import Path

# (projects, layers): small lists, so that each run stays short.
GENERATED = [(1, 3), (2, 2), (4, 1)]


def write_binary(out: Path, name: str, value) -> None:
    (out / f"{name}.bplist").write_bytes(plistlib.dumps(value, fmt=plistlib.FMT_BINARY))


def write_both(out: Path, name: str, value) -> None:
    (out / f"{name}.plist").write_bytes(plistlib.dumps(value, fmt=plistlib.FMT_XML))
    write_binary(out, name, value)


def main() -> int:
    if len(sys.argv) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    build, out = Path(sys.argv[1]), Path(sys.argv[2])
    out.mkdir(parents=True, exist_ok=True)

    bench = build / "bench" / "lumvik-bench"
    for projects, layers in GENERATED:
        name = f"generated-{projects}x{layers}"
        xml = out / f"{name}.plist"
        subprocess.run([str(bench), "make-projects", str(xml), str(projects), str(layers)],
                       check=True, stdout=subprocess.DEVNULL)
        # The XML stays as the program writes it; the binary form is what other writers give.
        write_binary(out, name, plistlib.loads(xml.read_bytes()))

    with open(build / "resources" / "AppData.plist", "rb") as f:
        catalogue = plistlib.load(f)
    for i, category in enumerate(catalogue["templates"]):
        templates = category["templates"]
        # Two of a category's templates as a project list, and its first as one project.
        write_both(out, f"templates-{i}", templates[:2])
        write_both(out, f"template-{i}", templates[0])
    return 0


if __name__ == "__main__":
    sys.exit(main())
