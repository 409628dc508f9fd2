# The two entry points; everything else is CMake (see CMakePresets.json).
.PHONY: run test bench

run:
	scripts/run

test:
	scripts/test

bench:
	scripts/setup
	cmake --preset release -DVESK_BUILD_BENCHMARKS=ON
	cmake --build --preset release -j "$$(nproc)"
	for b in build/release/bench/*_bench; do "$$b"; done
