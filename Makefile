# The entry points; everything else is CMake (see CMakePresets.json).
.PHONY: run test bench fuzz format-check

FUZZ_SECONDS ?= 60

run:
	scripts/run

test:
	scripts/test

bench:
	scripts/bench

# Fuzzes every reader for FUZZ_SECONDS each (scripts/fuzz; FUZZ_JOBS=n runs n at once).
fuzz:
	scripts/fuzz $(FUZZ_SECONDS)

format-check:
	scripts/setup
	scripts/format-check
