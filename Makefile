# The two commands of the README: `make run` and `make test`.
.PHONY: run test deps clean

deps:
	@scripts/setup-deps

test: deps
	cmake --preset test
	cmake --build --preset test
	xvfb-run -a -s "-screen 0 1280x1024x24" ctest --preset test
	@$(MAKE) --no-print-directory fuzz-corpus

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
