# The two commands of the README: `make run` and `make test`.
.PHONY: run test test-load bench bench-micro deps clean

deps:
	@scripts/setup-deps

# The fuzz targets' corpus runs first, so the suite's summary is the last thing printed.
test: deps fuzz-corpus
	cmake --preset test
	cmake --build --preset test
	xvfb-run -a -s "-screen 0 1280x1024x24" ctest --preset test

# The suite five times in a row with every CPU kept busy (scripts/test-load).
test-load: deps
	cmake --preset test
	cmake --build --preset test
	scripts/test-load

# The bridge against a bare web view (prints the ratios), the launch alone over many launches,
# then the micro benchmarks.
bench: deps
	cmake --preset bench
	cmake --build --preset bench
	xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/bench/bridge_bench
	xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/bench/bridge_bench --launches 50
	build/bench/bench/micro_bench

# Envelopes against bare DES-CBC, the saved-login store and the painter; no display needed.
bench-micro: deps
	cmake --preset bench
	cmake --build --preset bench --target micro_bench
	build/bench/bench/micro_bench

run: deps
	@scripts/run

clean:
	rm -rf build

# libFuzzer targets (clang): fuzz-corpus runs each once over its corpus (part of `make test`);
# fuzz fuzzes each for FUZZ_SECONDS.
.PHONY: fuzz fuzz-corpus fuzz-build
FUZZ_SECONDS ?= 60

fuzz-build: deps
	cmake --preset fuzz
	cmake --build --preset fuzz

fuzz-corpus: fuzz-build
	ctest --preset fuzz

fuzz: fuzz-build
	fuzz/run $(FUZZ_SECONDS)
