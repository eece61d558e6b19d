#!/usr/bin/env python3
"""Checks that the committed content is what the generators write: runs every generator into a
fresh temporary folder and compares its files byte for byte with content/. Also finds files that
look generated (a level, an aircraft or location template, a ground material, a placeholder picture
or sound) but that no generator writes any more. Lists every file that differs, is missing or is
stale, with the generator to run, and exits 1; prints one line and exits 0 when all agree.

    python3 src/tools/check_content.py [CONTENT_DIR]

Regenerate everything with `python3 src/tools/make_content.py`.
"""
import filecmp
import os
import re
import subprocess
import sys
import tempfile

TOOLS = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(TOOLS, "..", ".."))

# Each generator and the content paths (relative, "/"-separated) that only it writes.
GENERATORS = [
    ("make_placeholder_assets.py", re.compile(r"(textures/[^/]+\.png|sounds/[^/]+\.wav)\Z")),
    ("make_menus.py", None),  # a fixed set of scenes and one template: nothing of its own goes stale
    ("make_levels.py", re.compile(r"(scenes/(LO_)?(Level_[0-9]+_[^/]+|mission[0-9]+)\.json|"
                                  r"templates/(aircraft|location|terrain)_[^/]+\.json|materials/ground_[0-9]+\.json)\Z")),
]


def files_under(root):
    out = set()
    for folder, _, names in os.walk(root):
        for name in names:
            out.add(os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/"))
    return out


def main():
    args = sys.argv[1:]
    if args and args[0] in ("-h", "--help"):
        print(__doc__.strip())
        return 0
    if len(args) > 1 or (args and args[0].startswith("-")):
        print("check_content: usage: check_content.py [CONTENT_DIR]", file=sys.stderr)
        return 2
    content = os.path.abspath(args[0]) if args else os.path.join(ROOT, "content")
    default = content == os.path.join(ROOT, "content")
    shown = "content" if default else content
    target = "" if default else f" {content}"
    committed = files_under(content)
    faults = []  # (generator, [lines])
    total = 0
    with tempfile.TemporaryDirectory(prefix="heli-content-") as scratch:
        for tool, owned in GENERATORS:
            out = os.path.join(scratch, tool)
            run = subprocess.run([sys.executable, os.path.join(TOOLS, tool), out], capture_output=True, text=True)
            if run.returncode != 0:
                faults.append((tool, [f"the generator failed (exit status {run.returncode}):",
                                      *("    " + line for line in run.stderr.strip().splitlines())]))
                continue
            written = files_under(out)
            total += len(written)
            lines = []
            for path in sorted(written):
                if path not in committed:
                    lines.append(f"missing  {shown}/{path}")
                elif not filecmp.cmp(os.path.join(out, path), os.path.join(content, path), shallow=False):
                    lines.append(f"differs  {shown}/{path}")
            if owned:
                for path in sorted(p for p in committed - written if owned.match(p)):
                    lines.append(f"stale    {shown}/{path} (no longer generated: remove it)")
            if lines:
                faults.append((tool, lines))
    if not faults:
        print(f"check_content: the {total} generated files in {shown} are up to date")
        return 0
    print(f"check_content: {shown} is not what the generators write (src/tools/data/ or a generator changed "
          "without regenerating, or generated files were edited by hand):", file=sys.stderr)
    for tool, lines in faults:
        print(f"  from src/tools/{tool}:", file=sys.stderr)
        for line in lines:
            print(f"    {line}", file=sys.stderr)
        print(f"  regenerate with: python3 src/tools/{tool}{target}", file=sys.stderr)
    print(f"  (or everything at once: python3 src/tools/make_content.py{target})", file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
