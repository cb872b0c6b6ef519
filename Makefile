# The two set-up commands of the README: `make play` and `make test`.
JOBS ?= $(shell nproc)

.PHONY: deps test-deps play test test-clang bench release dev clean package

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

clean:
	rm -rf build

# The Debian package: build/release/ninelives_VERSION_amd64.deb
package: release
	@cd build/release && cpack -G DEB
