# The two set-up commands of the README: `make play` and `make test`.
JOBS ?= $(shell nproc)

.PHONY: deps test-deps play test test-clang bench release dev fuzz soak clean package fairness \
  test-arm64 package-arm64 sanitize-arm64 web web-serve test-web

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

# The browser build's figures follow: its download, its street's frame work
# and its first frame, each beside the desktop window's.
bench: release web
	./tools/run-bench.sh build/release
	node tools/web/web-bench.mjs build/web build/release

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

# The bot over FAIRNESS_SEEDS seeded streets of FAIRNESS_SECONDS each at 150 ms
# (must never die), at 250 ms (reported) and as a person's proxy, 250 ms with
# presses 40 ms early or late (must never die in the first minute); on every
# street the first minute's trash cans leave the most slack.
# build/fairness/summary.json and report.svg; exit 1 when a target is missed.
FAIRNESS_SEEDS ?= 1000
FAIRNESS_SECONDS ?= 300
fairness: release
	./build/release/nl_fairness --game build/release/ninelives --out build/fairness \
	  --seeds $(FAIRNESS_SEEDS) --seconds $(FAIRNESS_SECONDS) --reaction 150 --also 250 --human 250:40 --jobs $(JOBS)

clean:
	rm -rf build

# The Debian package: build/release/ninelives_VERSION_amd64.deb
package: release
	@cd build/release && cpack -G DEB

# 64-bit ARM, cross-built in a cached Debian 12 chroot and run under qemu-user
# (tools/arm64.sh, as root): the whole suite and the trace compared with this
# machine's build; the arm64 package, linted; the sanitizer build's suite.
test-arm64: release
	JOBS=$(JOBS) ./tools/arm64.sh test

package-arm64:
	JOBS=$(JOBS) ./tools/arm64.sh package

sanitize-arm64:
	JOBS=$(JOBS) ./tools/arm64.sh sanitize

# The game for a phone's browser (build/web): Debian's emscripten, with the
# libraries built once from Debian's source packages into a cache under
# ~/.cache/ninelives/web-deps (tools/web-deps.sh).
web:
	@./tools/install-deps.sh web
	@prefix="$$(JOBS=$(JOBS) ./tools/web-deps.sh)" && \
	  NODE_PATH=/usr/share/nodejs NL_WEB_DEPS="$$prefix" cmake --preset web >/dev/null
	@NODE_PATH=/usr/share/nodejs cmake --build --preset web -j $(JOBS)

# Serves build/web on 127.0.0.1 with the cross-origin isolation headers; prints the address.
WEB_PORT ?= 0
web-serve: web
	node tools/web/serve.mjs build/web $(WEB_PORT)

# The node build's traces against the desktop's, the shipped text data, and
# the game in headless Chromium as a phone.
test-web: web release
	JOBS=$(JOBS) ./tools/web/test-web.sh build/release build/web
