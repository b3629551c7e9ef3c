# Quick start: `make play` builds and starts the game, `make test` builds and runs every test,
# `make check` the quick tier of them: the Release build's own.
# DAMA_BUILD_PREFIX names the build trees: the Release build itself and, beside it, the
# sanitizer and fuzz builds scripts/test.sh makes (<prefix>-asan, ...); "build" by default.
TREES := $(or $(DAMA_BUILD_PREFIX),build)
BUILD ?= $(TREES)
JOBS ?= $(shell nproc)
# The packages' files are dated by the last commit, so that the same sources give the same bytes.
SOURCE_DATE_EPOCH ?= $(shell git log -1 --format=%ct 2>/dev/null)
ifneq ($(SOURCE_DATE_EPOCH),)
export SOURCE_DATE_EPOCH
endif
# The tests are configured only where GoogleTest is installed, and built only by `make test`.
CONFIGURE = cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release

.PHONY: play check test test-deep install deb web serve-web serve fuzz-deep windows clean

play:
	@scripts/deps.sh game
	$(CONFIGURE)
	cmake --build $(BUILD) -j $(JOBS) --target dama tarvik_obr
	$(BUILD)/dama

check:
	@scripts/deps.sh test
	scripts/format-check.sh
	$(CONFIGURE)
	cmake --build $(BUILD) -j $(JOBS)
	JOBS=$(JOBS) DAMA_BUILD_PREFIX=$(TREES) scripts/test.sh $(BUILD) release

test:
	@scripts/deps.sh test
	$(CONFIGURE)
	cmake --build $(BUILD) -j $(JOBS)
	JOBS=$(JOBS) DAMA_BUILD_PREFIX=$(TREES) scripts/test.sh $(BUILD)

# Not part of `test`: the engine against the reference search on a wide corpus, on every core
# (scripts/reference-deep.sh; about a quarter of an hour on 13 cores).
test-deep:
	@scripts/deps.sh test
	$(CONFIGURE)
	scripts/reference-deep.sh $(BUILD)

# The programs and their data, desktop entry, icons, metainfo and manual pages, under PREFIX
# (CMake's own default unless given) and DESTDIR.
install:
	@scripts/deps.sh game server
	$(CONFIGURE)
	cmake --build $(BUILD) -j $(JOBS) --target dama-installed dama-engine-installed \
	  dama-server-installed tarvik_obr ikony
	cmake --install $(BUILD) $(if $(PREFIX),--prefix $(PREFIX))

# The Debian package of the same files, in $(BUILD)/package, with its SHA256SUMS.
deb:
	@scripts/deps.sh package
	$(CONFIGURE)
	cmake --build $(BUILD) -j $(JOBS) --target dama-installed dama-engine-installed \
	  dama-server-installed tarvik_obr ikony
	cd $(BUILD) && cpack -G DEB
	cd $(BUILD)/package && sha256sum *.deb >SHA256SUMS

# The game as a static web page in $(TREES)-web/site; serve-web serves it at HOST and PORT (this
# machine only by default) with the headers that let the computer think on every core.
HOST ?= 127.0.0.1
PORT ?= 8000
web:
	@scripts/deps.sh web
	scripts/web.sh $(TREES)-web $(JOBS)

serve-web: web
	python3 scripts/serve-web.py $(TREES)-web/site --host $(HOST) --port $(PORT)

# The page and the game server, which serves it and the games between players at
# http://$(HOST):$(PORT)/ (dama-server --help for the rest).
HOST ?= 127.0.0.1
PORT ?= 8000
serve: web
	@scripts/deps.sh server
	$(CONFIGURE)
	cmake --build $(BUILD) -j $(JOBS) --target dama-server
	@echo "Open http://$(HOST):$(PORT)/ (Ctrl+C stops the server)"
	$(BUILD)/dama-server --host $(HOST) --port $(PORT) --site $(TREES)-web/site

# Not part of `test`: each fuzz target to DAMA_FUZZ_RUNS inputs (scripts/fuzz-deep.sh).
fuzz-deep:
	@scripts/deps.sh test
	DAMA_BUILD_PREFIX=$(TREES) scripts/fuzz-deep.sh

# dama.exe, dama-engine.exe, dama-<version>-windows.zip, the installer dama-<version>-setup.exe
# and their SHA256SUMS in $(TREES)-win, cross-built for Windows.
windows:
	@scripts/deps.sh windows
	$(CONFIGURE)
	JOBS=$(JOBS) scripts/windows.sh $(BUILD) $(TREES)-win

# Every CMake tree under the prefix, and nothing else that happens to share its name.
clean:
	rm -rf $(BUILD)
	for tree in $(TREES)-*/; do if [ -f "$$tree/CMakeCache.txt" ]; then rm -rf "$$tree"; fi; done
