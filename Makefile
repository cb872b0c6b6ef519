# The two set-up commands of the README: `make play` and `make test`.
JOBS ?= $(shell nproc)

.PHONY: deps test-deps play test test-clang bench release dev fuzz soak clean package

deps:
	@./tools/install-deps.sh

# The tests need a JDK as well (the Java bridge's tests run a real JVM).
test-deps:
	@./tools/install-deps.sh test

release: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

dev: test-deps
	@cmake --preset dev >/dev/null
	@cmake --build --preset dev -j $(JOBS)

# Opens the game in a window; ARGS passes flags (for example ARGS="--scene Street").
play: release
	./build/release/ninelives $(ARGS)

test: dev
	ctest --preset dev -j $(JOBS)

# The same tests built by clang (optimised, without sanitizers).
test-clang:
	@./tools/install-deps.sh clang test
	@cmake --preset clang >/dev/null
	@cmake --build --preset clang -j $(JOBS)
	ctest --preset clang -j $(JOBS)

bench: release
	./tools/run-bench.sh build/release

# libFuzzer on every reader, FUZZ_SECONDS each (clang's preset of its own).
FUZZ_SECONDS ?= 60
fuzz:
	@./tools/install-deps.sh clang
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)
	FUZZ_SECONDS=$(FUZZ_SECONDS) ./tools/run-fuzz.sh build/fuzz

# The dev build headless on the game scene for SOAK_MINUTES (default 60).
SOAK_MINUTES ?= 60
soak: dev
	SOAK_MINUTES=$(SOAK_MINUTES) ./tools/soak.sh build/dev

clean:
	rm -rf build

# The Debian package: build/release/ninelives_VERSION_amd64.deb
package: release
	@cd build/release && cpack -G DEB
