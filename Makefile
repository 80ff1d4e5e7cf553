# Quick start: `make run` opens both tools on a copy of the sample game
# folder; `make test` builds and runs every test. Both install what is
# missing first.
#
# The builds are CMakePresets.json's configure presets: native (build/),
# windows-cross (build-windows/) and asan (build-asan/). BUILD, WINBUILD and
# ASANBUILD put a preset's build elsewhere.
BUILD      ?= build
WINBUILD   ?= build-windows
ASANBUILD  ?= build-asan
JOBS       ?= $(shell nproc)
# ccache, where installed, shares compiled objects between checkouts.
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := 1

.PHONY: all deps build test test-native test-windows test-asan windows linux-bundle run bench bench-windows package format clean

all: build

deps:
	@scripts/install-deps.sh

$(BUILD)/build.ninja:
	cmake --preset native -B $(BUILD)

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

test-native: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

$(WINBUILD)/build.ninja:
	cmake --preset windows-cross -B $(WINBUILD)

# The Windows cross build: the core, the Win32 programs and their tests,
# run under wine in a prefix of their own.
test-windows: deps $(WINBUILD)/build.ninja
	cmake --build $(WINBUILD) -j $(JOBS)
	SH3_NATIVE_BUILD=$(abspath $(BUILD)) scripts/wine-ctest.sh $(WINBUILD)

$(ASANBUILD)/build.ninja:
	cmake --preset asan -B $(ASANBUILD)

# The Qt-free tests built with AddressSanitizer and UndefinedBehaviorSanitizer.
test-asan: deps $(ASANBUILD)/build.ninja
	cmake --build $(ASANBUILD) -j $(JOBS)
	ctest --test-dir $(ASANBUILD) --output-on-failure -j $(JOBS)

test: test-native test-windows

# The Windows download: Helmtune.exe, Tubeload.exe with xref.ini, a README
# for Windows players and the licence in one zip; says where it is.
windows: deps $(WINBUILD)/build.ninja
	cmake --build $(WINBUILD) -j $(JOBS) --target Helmtune Tubeload
	scripts/windows-zip.sh $(WINBUILD)

# The Linux download for any distribution (SteamOS, Fedora, Arch, ...):
# both programs with the Qt and other libraries they need in one folder,
# packed as sh3tools-<version>-linux-x86_64.tar.gz; says where.
linux-bundle: build
	scripts/linux-bundle.sh $(BUILD)

# The benchmarks, then both programs' start-up against a one-label Qt
# window's on a virtual display. No part of test.
bench: build
	scripts/run-benchmarks.sh $(BUILD)
	scripts/run-startup-bench.sh $(BUILD)

# The Windows build's benchmarks, run under wine: the profile benchmark,
# and both programs' start-up against an empty window's. Like bench, no
# part of test.
bench-windows: deps $(WINBUILD)/build.ninja
	cmake -B $(WINBUILD) -DSH3_BUILD_BENCHMARKS=ON >/dev/null
	cmake --build $(WINBUILD) -j $(JOBS) --target profile_bench win32_startup_bench empty_window_program \
		Helmtune Tubeload
	scripts/run-benchmarks-wine.sh $(WINBUILD)
	scripts/run-startup-bench-wine.sh $(WINBUILD)

run: build
	scripts/run-tools.sh $(BUILD)

# The Debian package of both tools, made by CPack in the build folder.
package: build
	cd $(BUILD) && cpack -G DEB
	@echo "Package: $$(ls -t $(BUILD)/*.deb | head -n 1)"

# Formats every C++ source as .clang-format says; `make test` checks it.
format: deps
	scripts/check-format.sh --fix .

clean:
	rm -rf $(BUILD) $(WINBUILD) $(ASANBUILD)
