"""What the sound and music scripts share: the tools they need, sox in its repeatable mode, and
writing each named entry of a table into its own temporary folder."""
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))


def require(script, tools, files=()):
    for tool in tools:
        if not shutil.which(tool):
            sys.exit("%s: %s is missing (scripts/install-deps installs it)" % (script, tool))
    for path in files:
        if not os.path.exists(path):
            sys.exit("%s: %s is missing (scripts/install-deps installs it)" % (script, path))


def sox(*args):
    """sox with fixed seeds for its noise and the Ogg stream: the same arguments write the same
    bytes."""
    subprocess.run(["sox", "-R", "-V1", *args], check=True)


def write_each(script, table, only, out, write):
    """Calls write(name, entry, tmp) for the names in `only` (comma-separated; every entry of
    `table` when empty), each with a temporary folder of its own."""
    names = only.split(",") if only else list(table)
    os.makedirs(out, exist_ok=True)
    for name in names:
        if name not in table:
            sys.exit("%s: no entry named %s" % (script, name))
        with tempfile.TemporaryDirectory() as tmp:
            write(name, table[name], tmp)
