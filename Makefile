# Thin wrapper over the CMake presets. Every target does its own set-up on a fresh machine.
PRESET ?= default
BUILD_DIR := build/$(PRESET)
JOBS ?= $(shell nproc)

.PHONY: deps configure build test play bench validate clean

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

clean:
	@rm -rf build
