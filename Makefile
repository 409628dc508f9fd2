# The entry points; everything else is CMake (see CMakePresets.json).
.PHONY: run test bench fuzz format-check install

FUZZ_SECONDS ?= 60
PREFIX ?= /usr/local

run:
	scripts/run

test:
	scripts/test

bench:
	scripts/bench

# Fuzzes every reader for FUZZ_SECONDS each (scripts/fuzz; FUZZ_JOBS=n runs n at once).
fuzz:
	scripts/fuzz $(FUZZ_SECONDS)

# The game with its desktop entry, icons, AppStream data and manual page, below PREFIX.
install:
	scripts/install $(PREFIX)

format-check:
	scripts/setup
	scripts/format-check
