# The two commands of the README: `make run` and `make test`.
.PHONY: run test deps clean

deps:
	@scripts/setup-deps

test: deps
	cmake --preset test
	cmake --build --preset test
	xvfb-run -a -s "-screen 0 1280x1024x24" ctest --preset test

run: deps
	@scripts/run

clean:
	rm -rf build
