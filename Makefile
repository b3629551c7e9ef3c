# Quick start: `make play` builds and starts the game, `make test` builds and runs every test.
# DAMA_BUILD_PREFIX names the build trees: the Release build itself and, beside it, the
# sanitizer and fuzz builds scripts/test.sh makes (<prefix>-asan, ...); "build" by default.
PREFIX := $(or $(DAMA_BUILD_PREFIX),build)
BUILD ?= $(PREFIX)
JOBS ?= $(shell nproc)
# The tests are configured only where GoogleTest is installed, and built only by `make test`.
CONFIGURE = cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release

.PHONY: play test clean

play:
	@scripts/deps.sh game
	$(CONFIGURE)
	cmake --build $(BUILD) -j $(JOBS) --target dama tarvik_obr
	$(BUILD)/dama

test:
	@scripts/deps.sh test
	$(CONFIGURE)
	cmake --build $(BUILD) -j $(JOBS)
	DAMA_BUILD_PREFIX=$(PREFIX) scripts/test.sh $(BUILD)

# Every CMake tree under the prefix, and nothing else that happens to share its name.
clean:
	rm -rf $(BUILD)
	for tree in $(PREFIX)-*/; do if [ -f "$$tree/CMakeCache.txt" ]; then rm -rf "$$tree"; fi; done
