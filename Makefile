# The two entry points; everything else is CMake (see CMakePresets.json).
.PHONY: run test bench

run:
	scripts/run

test:
	scripts/test

bench:
	scripts/bench
