# Thin wrapper over the CMake presets. Every target does its own set-up on a fresh machine.
PRESET ?= default
BUILD_DIR := build/$(PRESET)
JOBS ?= $(shell nproc)

.PHONY: deps configure build test play bench validate clean web web-serve web-test crash-test fuzz soak

deps:
	@./scripts/install-deps

configure: deps
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build --preset $(PRESET) -j $(JOBS)

test: build
	@ctest --preset $(PRESET)

# Opens the window when a display exists, otherwise runs the headless runner.
play: build
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
		$(BUILD_DIR)/skyrush $(ARGS); \
	else \
		echo "no display: running headless"; \
		$(BUILD_DIR)/skyrush --headless --frames 600 $(ARGS); \
	fi

bench: build
	@$(BUILD_DIR)/skyrush_bench $(ARGS)

# The browser build: build/web/ (index.html, the program, the packed content). The first run
# builds SDL2 and SQLite for the web from Debian's source packages (cached in build/web-deps).
web:
	@./scripts/install-deps web
	@JOBS=$(JOBS) ./scripts/web-deps build/web-deps
	@cmake --preset web >/dev/null
	@cmake --build --preset web -j $(JOBS)

# Serves build/web/ on 127.0.0.1 for a person to open (PORT=8080 by default).
PORT ?= 8080
web-serve: web
	@node tests/web/serve.mjs build/web $(PORT)

# Drives the page in Debian's Chromium, headless, and compares it with the native headless runner.
web-test: build web
	@node tests/web/web-test.mjs

# Kills the headless game with the bot at random moments, CRASH_KILLS times, and checks the
# store after each kill: it opens, passes its integrity check, and no value went back.
CRASH_KILLS ?= 200
CRASH_SEED ?= 1
crash-test: build
	@$(BUILD_DIR)/skyrush_crashtest --game $(BUILD_DIR)/skyrush --kills $(CRASH_KILLS) --seed $(CRASH_SEED)

# Runs every libFuzzer target (tests/fuzz/) for FUZZ_SECONDS each from its corpus in
# tests/fuzz/corpus/; fails on the first crash, leak or sanitizer report.
FUZZ_SECONDS ?= 60
fuzz:
	@./scripts/install-deps fuzz
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz --target fuzz_targets -j $(JOBS)
	@./scripts/run-fuzz build/fuzz $(FUZZ_SECONDS)

# The sanitizer build plays with the bot for SOAK_MINUTES across seeds; fails on any
# sanitizer report or on memory that keeps growing.
SOAK_MINUTES ?= 20
soak:
	@$(MAKE) --no-print-directory PRESET=asan build
	@./scripts/soak build/asan/skyrush $(SOAK_MINUTES)

clean:
	@rm -rf build
