# The two commands of the README: `make run` and `make test`.
.PHONY: run test bench deps clean

deps:
	@scripts/setup-deps

test: deps
	cmake --preset test
	cmake --build --preset test
	xvfb-run -a -s "-screen 0 1280x1024x24" ctest --preset test

# The bridge against a bare web view; prints the ratios.
bench: deps
	cmake --preset bench
	cmake --build --preset bench
	xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/bench/bridge_bench

run: deps
	@scripts/run

clean:
	rm -rf build
