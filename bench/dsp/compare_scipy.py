#!/usr/bin/python3
"""The full recomputation of the response curves against SciPy, in one run on one machine.

    /usr/bin/python3 bench/dsp/compare_scipy.py [build/bin/dsp_bench] [--rounds N]

Needs Debian's python3-numpy and python3-scipy (apt-get install python3-scipy), which install
into the system Python, /usr/bin/python3. The build does not need them.

Takes the 17 sections that BM_RecomputeAllBands/1920 evaluates (15 equaliser bands and two
crossovers of four identical sections each, evaluated once each) and the 1875 frequencies of its
grid from `dsp_bench --print-sections`, then times, alternately and N times each (default 5):

- BM_RecomputeAllBands/1920 (one benchmark run; its fastest repetition);
- scipy.signal.sosfreqz over the same 17 sections at the same frequencies (the fastest of many
  calls), and, for comparison, over the 23 sections of the cascade those 17 stand for.

Both sides are timed in processor time of this process (the benchmark's cpu_time, and
time.process_time for SciPy), and the fastest of the N rounds is reported for each, with the ratios:
on a shared machine those are the figures least disturbed by other work.
"""
import argparse
import json
import subprocess
import sys
import time
import timeit

import numpy as np
from scipy import signal


def recompute_us(bench):
    out = subprocess.run(
        [bench, "--benchmark_filter=^BM_RecomputeAllBands/1920$", "--benchmark_repetitions=10",
         "--benchmark_format=json"],
        check=True, capture_output=True, text=True).stdout
    runs = [b for b in json.loads(out)["benchmarks"] if b.get("run_type") == "iteration"]
    scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3}
    return min(b["cpu_time"] * scale[b["time_unit"]] for b in runs)


def sosfreqz_us(sos, freqs, fs):
    call = lambda: signal.sosfreqz(sos, worN=freqs, fs=fs)
    timer = timeit.Timer(call, timer=time.process_time)
    number, _ = timer.autorange()
    return min(timer.repeat(repeat=5, number=number)) / number * 1e6


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("bench", nargs="?", default="build/bin/dsp_bench")
    parser.add_argument("--rounds", type=int, default=5)
    args = parser.parse_args()

    spec = json.loads(subprocess.run([args.bench, "--print-sections"], check=True,
                                     capture_output=True, text=True).stdout)
    freqs = np.array(spec["frequencies"])
    fs = spec["sample_rate"]
    distinct = np.array([s["sos"] for s in spec["sections"]])
    cascade = np.array([s["sos"] for s in spec["sections"] for _ in range(s["cascade"])])

    ours, scipy17, scipy23 = [], [], []
    for _ in range(args.rounds):
        ours.append(recompute_us(args.bench))
        scipy17.append(sosfreqz_us(distinct, freqs, fs))
        scipy23.append(sosfreqz_us(cascade, freqs, fs))
    ours, scipy17, scipy23 = min(ours), min(scipy17), min(scipy23)

    print(f"grid points: {len(freqs)}; sections: {len(distinct)} evaluated, {len(cascade)} in cascade")
    print(f"RecomputeAllBands (17 bands, 1920 px): {ours:9.1f} us")
    print(f"sosfreqz, the same {len(distinct)} sections:       {scipy17:9.1f} us  ({scipy17 / ours:.1f}x)")
    print(f"sosfreqz, the {len(cascade)} sections of the cascade: {scipy23:9.1f} us  ({scipy23 / ours:.1f}x)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
