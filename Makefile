# make run   : build the four programs and start Lumetra on the sample data root (created with its settings file
#              when none exists); PROGRAM=folvane, carnelio or bundora starts another of them
# make test  : build with AddressSanitizer + UBSan and run every test
# make werror: build everything in the run configuration with warnings as errors (those GCC gives only when
#              optimising) and run every test there too, as CI does
# make explore: build the explorers optimised (build/explore) and run each one's full enumeration (every possible
#              sequence of user actions up to its length) instead of the seeded sample the tests take, split into
#              shares run JOBS at a time (EXPLORE_SHARES=N shares per explorer)
# make bench : build optimised and run the benchmarks (BENCH_ARGS=--benchmark_min_time=0.01 for a quick pass)
# make fuzz  : build the fuzz targets with clang and run each for FUZZ_SECONDS (crashes kept in fuzz/crashes/)
PROGRAM ?= lumetra
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60
CONFIG_DIR ?= $(if $(LUMETRA_CONFIG_DIR),$(LUMETRA_CONFIG_DIR),$(HOME)/.config/lumetra)
SAMPLE_ROOT ?= $(HOME)/.local/share/lumetra/sample-data
SETTINGS := $(CONFIG_DIR)/LumetraD.ini

BIN_lumetra := Lumetra
BIN_folvane := Folvane
BIN_carnelio := Carnelio
BIN_bundora := Bundora
# The programs a case package carries, built beside the one that is run: the stub, the restorer and the viewer
# stripped of its debug information (bin/package/Bundora).
PACKAGE_PROGRAMS := Pack UnPack BundoraPackaged

.PHONY: run test werror explore bench fuzz deps test-deps gallery format clean

deps:
	@bash tools/install-deps.sh

# What only the tests need, beside what the build needs.
test-deps: deps
	@bash tools/install-deps.sh --tests

build/run/build.ninja: | deps
	cmake -S . -B build/run -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMETRA_BENCH=OFF

build/test/build.ninja: | deps
	cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLUMETRA_SANITIZE=ON

build/explore/build.ninja: | deps
	cmake -S . -B build/explore -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMETRA_BENCH=OFF

build/run-werror/build.ninja: | deps
	cmake -S . -B build/run-werror -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMETRA_BENCH=OFF -DLUMETRA_WERROR=ON

build/fuzz/build.ninja: | deps
	cmake -S . -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DLUMETRA_FUZZ=ON -DLUMETRA_BENCH=OFF

build/bench/build.ninja: | deps
	cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release

run: build/run/build.ninja
	@if [ -z "$(BIN_$(PROGRAM))" ]; then echo "PROGRAM must be lumetra, folvane, carnelio or bundora"; exit 2; fi
	cmake --build build/run -j $(JOBS) --target $(BIN_lumetra) $(BIN_folvane) $(BIN_carnelio) $(BIN_bundora) \
	  $(PACKAGE_PROGRAMS) lumetra-sampledata
	@if [ ! -f "$(SETTINGS)" ]; then \
	  echo "no settings file: creating the sample data root $(SAMPLE_ROOT)"; \
	  rm -rf "$(SAMPLE_ROOT)"; \
	  build/run/bin/lumetra-sampledata "$(SAMPLE_ROOT)" "$(SETTINGS)"; \
	fi
	@# Bundora runs in the folder of an unpacked package: the sample root's when there is one.
	@if [ "$(PROGRAM)" = bundora ] && [ -d "$(SAMPLE_ROOT)/Package" ]; then \
	  cd "$(SAMPLE_ROOT)/Package" && LUMETRA_CONFIG_DIR="$(CONFIG_DIR)" "$(CURDIR)/build/run/bin/Bundora"; \
	else \
	  LUMETRA_CONFIG_DIR="$(CONFIG_DIR)" build/run/bin/$(BIN_$(PROGRAM)); \
	fi

test: build/test/build.ninja
test: | test-deps
	cmake --build build/test -j $(JOBS)
	cd build/test && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure -j $(JOBS)

EXPLORERS := lumetra_hosts_case_tests carnelio_two_windows_explorer bundora_package_explorer

explore: build/explore/build.ninja
explore: | test-deps
	cmake --build build/explore -j $(JOBS) --target $(EXPLORERS)
	sh tools/explore/run-shards.sh build/explore $(JOBS)

# The tests run in this configuration too: a test must not pass only through the sanitizer's memory layout.
werror: build/run-werror/build.ninja
werror: | test-deps
	cmake --build build/run-werror -j $(JOBS)
	cd build/run-werror && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The corpus starts from the sample root's files and keeps what the runs find, in build/fuzz/corpus.
fuzz: build/fuzz/build.ninja
	cmake --build build/fuzz -j $(JOBS) --target lumetra_fuzz_all
	@[ -d build/fuzz/corpus ] || build/fuzz/bin/lumetra-fuzz-seeds build/fuzz/corpus
	fuzz/run-fuzz.sh build/fuzz/bin build/fuzz/corpus $(FUZZ_SECONDS)

gallery: build/test/build.ninja
	cmake --build build/test -j $(JOBS)
	cd build/test && QT_QPA_PLATFORM=offscreen ctest -R gallery --output-on-failure
	@echo "screenshots in build/test/gallery/"

bench: build/bench/build.ninja
	cmake --build build/bench -j $(JOBS)
	@for b in build/bench/bin/bench_*; do echo "== $$b"; "$$b" $(BENCH_ARGS) || exit 1; done

format:
	find platform controls lumetra folvane carnelio bundora tools bench -name '*.cpp' -o -name '*.h' 2>/dev/null \
	  | xargs -r clang-format -i

clean:
	rm -rf build
