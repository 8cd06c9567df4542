"""Runs each example program given and checks what it prints of the samples it writes.

On a session of several channels the driver takes every channel's samples interleaved and counts them all,
while a waveform's size counts the samples of one channel. So an example states every sample count per
channel, and each write it reports passed its samples per channel times the session's channel count.
"""

import re
import subprocess
import sys

CHANNELS = re.compile(r"the session has (\d+) channels")
WRITTEN = re.compile(r"(\d+) values written, (\d+) samples per channel on (\d+) channels")
SAMPLE_COUNT = re.compile(r"\b(\d+) samples\b(?! per channel)")


def faults_of(program, output):
    faults = []
    channels = CHANNELS.search(output)
    if not channels:
        faults.append(f"{program}: prints no channel count")
    session_channels = int(channels.group(1)) if channels else None
    for line in output.splitlines():
        bare = SAMPLE_COUNT.search(line)
        if bare:
            faults.append(f"{program}: a sample count not said to be per channel: {line.strip()}")
        for values, per_channel, on_channels in (map(int, m) for m in WRITTEN.findall(line)):
            if on_channels != session_channels:
                faults.append(f"{program}: {on_channels} channels, the session has {session_channels}: {line.strip()}")
            if values != per_channel * session_channels:
                faults.append(
                    f"{program}: {values} values are not {per_channel} samples on each of "
                    f"{session_channels} channels: {line.strip()}"
                )
    return faults, len(WRITTEN.findall(output))


def main(programs):
    faults = []
    writes = 0
    for program in programs:
        run = subprocess.run([program], capture_output=True, text=True, timeout=100)
        print(run.stdout, end="")
        if run.returncode != 0:
            faults.append(f"{program}: exit {run.returncode}\n{run.stderr}")
            continue
        found, written = faults_of(program, run.stdout)
        faults += found
        writes += written
    if not writes:
        faults.append("no example reports a write of samples")
    for fault in faults:
        print(f"FAILED: {fault}", file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
