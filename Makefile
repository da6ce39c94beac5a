# make test: check the layers' includes, install what the build needs, configure, build, run
#            every test.
# make run:  build and start the game.
PRESET ?= debug
BUILD  := build/$(PRESET)
# The order of the shuffled run of the unit tests (printed; the same seed gives the same order).
SEED   ?= 20261226

.PHONY: test layers run server cluster screenshots build configure deps bench asan fuzz format clean

deps:
	@./scripts/setup-deps

configure: deps
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build --preset $(PRESET)

# No #include may run against the layers of src/layers.txt.
layers:
	@scripts/check-layers

test: layers build
	@ctest --preset $(PRESET) -j 2
	@scripts/run-shuffled $(BUILD) $(SEED)

run: build
	@scripts/run-local $(BUILD)

# The game server on 127.0.0.1:9666 with its database under var/.
server: build
	@mkdir -p var
	@$(BUILD)/server/idlefarm-server --config config/server.json

# The game server as 3 processes (SERVERS=N for another count) on PostgreSQL in var/pg, behind
# HAProxy on 127.0.0.1:9666.
cluster: build
	@scripts/run-cluster $(BUILD) --servers $${SERVERS:-3}

# docs/screenshots: the current login and game views, drawn offscreen against a fresh server.
screenshots: build
	@scripts/make-screenshots $(BUILD)

bench:
	@$(MAKE) --no-print-directory build PRESET=release
	@for b in build/release/bench/bench_*; do $$b; done
	@bench/server-load/run build/release/server/idlefarm-server
	@bench/client-boot/run build/release
	@bench/window-cpu/run build/release

asan:
	@$(MAKE) --no-print-directory test PRESET=asan

# The fuzz targets of tests/fuzz under clang's libFuzzer, FUZZ_SECONDS each (default 60),
# FUZZ_PARALLEL at a time; one line per target with its runs and crashes.
fuzz:
	@scripts/run-fuzz

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	@rm -rf build
