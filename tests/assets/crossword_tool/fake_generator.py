"""A stand-in for the crossword tool's grid generator, copied into a test's
folder as crossword.py. It appends its arguments (one JSON list a call) to
calls.txt beside itself, then answers as the files beside it say:
  sleep.txt   seconds to sleep first
  real.py     run that generator with the same arguments (and nothing below)
  reply.txt   written to standard output as it stands
  error.txt   written to standard error
  status.txt  exit status
"""
import json
import os
import runpy
import sys
import time

here = os.path.dirname(os.path.abspath(sys.argv[0]))


def read(name):
    path = os.path.join(here, name)
    if not os.path.exists(path):
        return None
    with open(path, encoding="utf-8", newline="") as f:
        return f.read()


with open(os.path.join(here, "calls.txt"), "a", encoding="utf-8") as f:
    f.write(json.dumps(sys.argv[1:]) + "\n")
if read("sleep.txt"):
    time.sleep(float(read("sleep.txt")))
if read("real.py") is not None:
    sys.argv[0] = os.path.join(here, "real.py")
    runpy.run_path(sys.argv[0], run_name="__main__")
    sys.exit(0)
sys.stdout.write(read("reply.txt") or "")
sys.stderr.write(read("error.txt") or "")
sys.exit(int(read("status.txt") or "0"))
