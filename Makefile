# Quick start: `make run` opens both tools on a copy of the sample game
# folder; `make test` builds and runs every test. Both install what is
# missing first.
BUILD      ?= build
WINBUILD   ?= build-windows
JOBS       ?= $(shell nproc)
# ccache, where installed, shares compiled objects between checkouts.
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := 1

.PHONY: all deps build test test-native test-windows run bench package clean

all: build

deps:
	@scripts/install-deps.sh

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

test-native: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

$(WINBUILD)/build.ninja:
	cmake -S . -B $(WINBUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
	  -DSH3_BUILD_WINDOWS=OFF -DSH3_BUILD_BENCHMARKS=OFF

# The core and its tests built for Windows, run under wine in a prefix of
# their own.
test-windows: deps $(WINBUILD)/build.ninja
	cmake --build $(WINBUILD) -j $(JOBS)
	scripts/wine-ctest.sh $(WINBUILD)

test: test-native test-windows

bench: build
	scripts/run-benchmarks.sh $(BUILD)

run: build
	scripts/run-tools.sh $(BUILD)

# The Debian package of both tools, made by CPack in the build folder.
package: build
	cd $(BUILD) && cpack -G DEB
	@echo "Package: $$(ls -t $(BUILD)/*.deb | head -n 1)"

clean:
	rm -rf $(BUILD) $(WINBUILD)
