#!/usr/bin/env python3
"""Runs every content generator in turn (placeholder art and sounds, menus, levels), writing into
content/ or the folder given.

    python3 src/tools/make_content.py [CONTENT_DIR]

Check the result with `python3 src/tools/check_content.py` (CI runs it) and `build/release/heli validate`.
"""
import os
import subprocess
import sys

TOOLS = os.path.dirname(os.path.abspath(__file__))
GENERATORS = ["make_placeholder_assets.py", "make_menus.py", "make_levels.py"]


def main():
    args = sys.argv[1:]
    if args and args[0] in ("-h", "--help"):
        print(__doc__.strip())
        return 0
    if len(args) > 1 or (args and args[0].startswith("-")):
        print("make_content: usage: make_content.py [CONTENT_DIR]", file=sys.stderr)
        return 2
    for tool in GENERATORS:
        run = subprocess.run([sys.executable, os.path.join(TOOLS, tool), *args])
        if run.returncode != 0:
            print(f"make_content: src/tools/{tool} failed (exit status {run.returncode})", file=sys.stderr)
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
