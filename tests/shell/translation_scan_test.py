#!/usr/bin/env python3
"""The string tables against a fresh scan of the sources, as the update_translations target makes
it: every text the code marks has an entry, and no entry still in use is one the scan would drop
(a text looked up under one context but marked under another, or not marked at all)."""
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile

root = pathlib.Path(sys.argv[1])
lupdate = sys.argv[2]
sources = sorted(
    [p for d in ("lumvik", "app") for ext in ("*.cpp", "*.h") for p in (root / d).rglob(ext)]
    + list((root / "platform").rglob("*.cpp")))

failures = []
with tempfile.TemporaryDirectory() as scratch:
    listing = pathlib.Path(scratch, "sources.lst")
    listing.write_text("\n".join(str(p) for p in sources) + "\n")
    for table in ("lumvik_en.ts", "lumvik_ar.ts"):
        copy = pathlib.Path(scratch, table)
        shutil.copy(root / "lumvik/shell/translations" / table, copy)
        run = subprocess.run([lupdate, "-locations", "none", "-no-obsolete", "-I", str(root),
                              "@" + str(listing), "-ts", str(copy)],
                             capture_output=True, text=True)
        out = run.stdout + run.stderr
        found = re.search(r"Found \d+ source text\(s\) \((\d+) new", out)
        removed = re.search(r"Removed (\d+) obsolete", out)
        if run.returncode != 0 or not found:
            failures.append(f"{table}: lupdate failed:\n{out}")
            continue
        if int(found.group(1)):
            failures.append(f"{table}: {found.group(1)} marked text(s) have no entry")
        if removed and int(removed.group(1)):
            failures.append(f"{table}: the scan would drop {removed.group(1)} entr(ies)")
        if "lacks Q_OBJECT" in out:
            failures.append(f"{table}: a text is marked without a context:\n{out}")

for failure in failures:
    print(failure)
sys.exit(1 if failures else 0)
