# The two commands: `make demo` runs the main job on a bundled example,
# `make test` sets up a fresh machine, builds both editions and runs every test.

JAVA_HOME ?= /usr/lib/jvm/java-17-openjdk-amd64
export JAVA_HOME
JOBS ?= $(shell nproc)
CTEST = ctest --output-on-failure -j $(JOBS)
EDITIONS = current legacy
FUZZ_SECONDS ?= 60

.PHONY: all setup build test demo bench fuzz windows macos sanitize clean

all: build

setup:
	@bash tools/setup.sh

build: setup
	@for e in $(EDITIONS); do \
	  cmake -S . -B build/$$e -DVANTOR_EDITION=$$e && cmake --build build/$$e -j $(JOBS) || exit 1; \
	done

# The C++ tests again under AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize: setup
	@for e in $(EDITIONS); do \
	  cmake -S . -B build/asan-$$e -DVANTOR_EDITION=$$e -DVANTOR_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug && \
	  cmake --build build/asan-$$e -j $(JOBS) && \
	  (cd build/asan-$$e && $(CTEST) -L cpp) || exit 1; \
	done
	@cd build/asan-legacy && $(CTEST) -L soak

windows: setup
	@if [ -f tools/windows.sh ]; then bash tools/windows.sh; fi

macos: setup
	@if [ -f tools/macos.sh ]; then bash tools/macos.sh; fi

fuzz: setup
	@if [ -f tools/fuzz.sh ]; then bash tools/fuzz.sh $(FUZZ_SECONDS); fi

bench: build
	@if [ -f tools/bench.sh ]; then bash tools/bench.sh; fi

test: build
	@for e in $(EDITIONS); do (cd build/$$e && $(CTEST)) || exit 1; done
	@$(MAKE) --no-print-directory sanitize
	@if [ -f tools/windows.sh ]; then bash tools/windows.sh --test; fi
	@if [ -f tools/macos.sh ]; then bash tools/macos.sh --test; fi
	@if [ -f tools/fuzz.sh ]; then bash tools/fuzz.sh 15; fi

demo: build
	@if [ -f tools/demo.sh ]; then bash tools/demo.sh $(ARGS); fi

clean:
	rm -rf build
