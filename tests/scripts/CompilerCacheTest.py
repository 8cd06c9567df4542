"""The build scripts keep the compiler cache inside the tree's build folder unless CCACHE_DIR names another,
so that they run for a user whose home cannot be written.

Runs copies of the scripts in a scratch tree, with HOME at a folder that does not exist and stand-ins for
the build tools and the package query that record the CCACHE_DIR each call sees.
"""

import os
import shutil
import subprocess
import sys
import tempfile

RECORDER = '#!/bin/sh\nprintf "%s %s\\n" "$(basename "$0")" "${CCACHE_DIR-unset}" >> "$RECORD"\n'
INSTALLED = "#!/bin/sh\nprintf 'install ok installed'\n"
PASSING = "#!/bin/sh\nexit 0\n"
COPIED = ("test.sh", "bench.sh", "demo.sh", "install-deps.sh", "configure.sh")
CHECKS = ("check-attribute-ids.sh", "check-kernel-method-names.sh", "check-error-constants.sh")


def write_program(path, text):
    with open(path, "w") as program:
        program.write(text)
    os.chmod(path, 0o755)


def cache_folders_seen(scripts, script, cache_dir):
    """The CCACHE_DIR each build-tool call of `script` saw, and the scratch tree's root."""
    work = tempfile.mkdtemp()
    try:
        root = os.path.join(work, "tree")
        os.makedirs(os.path.join(root, "scripts"))
        for name in COPIED:
            shutil.copy(os.path.join(scripts, name), os.path.join(root, "scripts", name))
        for name in CHECKS:
            write_program(os.path.join(root, "scripts", name), PASSING)
        tools = os.path.join(work, "tools")
        os.makedirs(tools)
        for name in ("cmake", "ctest", "python3"):
            write_program(os.path.join(tools, name), RECORDER)
        write_program(os.path.join(tools, "dpkg-query"), INSTALLED)
        record = os.path.join(work, "record")
        environment = {"PATH": tools + os.pathsep + os.environ["PATH"], "HOME": "/nonexistent", "RECORD": record}
        if cache_dir:
            environment["CCACHE_DIR"] = cache_dir
        run = subprocess.run(["bash", os.path.join(root, "scripts", script)], env=environment,
                             capture_output=True, text=True, timeout=120)
        if run.returncode != 0:
            return None, root, run.stdout + run.stderr
        with open(record) as lines:
            seen = [line.split(" ", 1) for line in lines.read().splitlines()]
        return [folder for tool, folder in seen if tool == "cmake"], root, ""
    finally:
        shutil.rmtree(work)


def main(scripts):
    cases = [
        ("test.sh", None, "build/ccache"),
        ("test.sh", "/elsewhere/cache", "/elsewhere/cache"),
        ("bench.sh", None, "build/ccache"),
        ("bench.sh", "/elsewhere/cache", "/elsewhere/cache"),
        ("demo.sh", None, "build/demo/ccache"),
    ]
    failures = 0
    for script, given, expected in cases:
        seen, root, output = cache_folders_seen(scripts, script, given)
        wanted = expected if os.path.isabs(expected) else os.path.join(root, expected)
        what = f"{script} with CCACHE_DIR {given or 'unset'}"
        if seen is None:
            print(f"FAILED: {what} stopped:\n{output}")
            failures += 1
        elif not seen or any(folder != wanted for folder in seen):
            print(f"FAILED: {what}: the build saw CCACHE_DIR {sorted(set(seen))}, not {wanted}")
            failures += 1
        else:
            print(f"ok: {what}: {len(seen)} build calls saw {wanted}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
