# The two commands: `make demo` runs the main job on a bundled example,
# `make test` sets up a fresh machine, builds both editions and runs every test.
# Each command installs what it needs first (tools/setup.sh, by group).

JOBS ?= $(shell nproc)
CTEST = ctest --output-on-failure -j $(JOBS)
EDITIONS = current legacy
FUZZ_SECONDS ?= 60
# TESTS=OFF builds the library alone, which needs only the demo's packages.
TESTS ?= ON
# A compiler named on the command line or in the environment (CXX=clang++
# make build) builds in folders of its own, build/clang++/<edition>: CMake
# cannot switch the compiler of a folder it has configured.
BUILD = build$(if $(filter default,$(origin CXX)),,/$(notdir $(CXX)))
CMAKE_COMPILER = $(if $(filter default,$(origin CXX)),,-DCMAKE_CXX_COMPILER=$(CXX))

.PHONY: all setup build test demo bench fuzz windows macos linux-arm64 sanitize clean

all: build

setup:
	@bash tools/setup.sh test

build:
	@bash tools/setup.sh $(if $(filter OFF,$(TESTS)),demo,test)
	@for e in $(EDITIONS); do \
	  cmake -S . -B $(BUILD)/$$e -DVANTOR_EDITION=$$e -DVANTOR_TESTS=$(TESTS) $(CMAKE_COMPILER) && \
	  cmake --build $(BUILD)/$$e -j $(JOBS) || exit 1; \
	done

# The C++ tests again under AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize:
	@bash tools/setup.sh test
	@for e in $(EDITIONS); do \
	  cmake -S . -B build/asan-$$e -DVANTOR_EDITION=$$e -DVANTOR_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug && \
	  cmake --build build/asan-$$e -j $(JOBS) && \
	  (cd build/asan-$$e && $(CTEST) -L cpp) || exit 1; \
	done
	@cd build/asan-legacy && $(CTEST) -L soak

windows:
	@bash tools/setup.sh windows
	@bash tools/windows.sh

macos:
	@bash tools/setup.sh macos
	@bash tools/macos.sh

# The Linux arm64 libraries, build/linux-arm64-<edition>/libOrrinVantor.so.
linux-arm64:
	@bash tools/setup.sh cross
	@bash tools/cross.sh

fuzz:
	@bash tools/setup.sh fuzz
	@bash tools/fuzz.sh $(FUZZ_SECONDS)

bench:
	@bash tools/setup.sh bench
	@bash tools/bench.sh

test: build
	@for e in $(EDITIONS); do (cd $(BUILD)/$$e && $(CTEST)) || exit 1; done
	@$(MAKE) --no-print-directory sanitize
	@bash tools/windows.sh --test
	@bash tools/macos.sh --test
	@bash tools/cross.sh --test
	@bash tools/fuzz.sh 15

demo:
	@$(MAKE) --no-print-directory build TESTS=OFF
	@bash tools/demo.sh $(ARGS)

clean:
	rm -rf build
