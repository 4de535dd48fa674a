# Every target installs what is missing first (scripts/install-deps), so each works on a
# fresh Debian machine.
BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
ARM64_BUILD ?= build-arm64
JOBS       ?= $(shell nproc)

.PHONY: all deps deps-arm64 build play test test-release test-asan tidy test-arm64 bench fuzz clean

all: build

deps:
	@scripts/install-deps

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=g++ -DCMAKE_C_COMPILER=gcc

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

# Opens the game in a window; without a display, plays a headless game and says where its
# screenshot and dump are.
play: build
	@scripts/play $(BUILD)

# The release build with g++, then the AddressSanitizer + UndefinedBehaviorSanitizer build
# with clang (which also builds and briefly runs the fuzz targets); both run every test. Then
# clang-tidy over the game and the engine.
test: test-release test-asan tidy

test-release: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

$(ASAN_BUILD)/CMakeCache.txt:
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang \
	  -DGLINTWORK_SANITIZE=ON -DGLINTWORK_FUZZ=ON -DGLINTWORK_BENCH=OFF \
	  -DGLINTWORK_PREBUILT_CONTENT=$(abspath $(BUILD))/content

test-asan: build $(ASAN_BUILD)/CMakeCache.txt
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS)

# clang-tidy's bug-finding checks (.clang-tidy) over every source file of src/ and engine/, with
# the compile commands of the clang build (configured again first, so new files are in them).
tidy: deps $(ASAN_BUILD)/CMakeCache.txt
	cmake -S . -B $(ASAN_BUILD) > /dev/null
	run-clang-tidy -p $(ASAN_BUILD) -j $(JOBS) -quiet '$(CURDIR)/(src|engine)/'

bench: build
	cmake --build $(BUILD) -j $(JOBS) --target benchmarks
	@scripts/run-benchmarks $(BUILD)

# The arm64 cross build (Debian's cross compiler, cmake/aarch64-linux-gnu.cmake) with the
# content the native build generated. CTest runs every test that needs neither a window nor a
# JVM under qemu's user-mode emulator, checks the phone library (libglintwork.so) with the
# cross binutils, and plays the same autoplay games with both programs: they must agree.
deps-arm64: deps
	@scripts/install-deps arm64

$(ARM64_BUILD)/CMakeCache.txt: | deps-arm64
	cmake -S . -B $(ARM64_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_TOOLCHAIN_FILE=$(abspath cmake/aarch64-linux-gnu.cmake) -DGLINTWORK_BENCH=OFF \
	  -DGLINTWORK_PREBUILT_CONTENT=$(abspath $(BUILD))/content -DGLINTWORK_HOST_PROGRAM=$(abspath $(BUILD))/glintwork

test-arm64: deps-arm64 build $(ARM64_BUILD)/CMakeCache.txt
	cmake --build $(ARM64_BUILD) -j $(JOBS)
	cd $(ARM64_BUILD) && ctest --output-on-failure -j $(JOBS)

$(FUZZ_BUILD)/CMakeCache.txt:
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang \
	  -DGLINTWORK_SANITIZE=ON -DGLINTWORK_FUZZ=ON -DGLINTWORK_BENCH=OFF \
	  -DGLINTWORK_PREBUILT_CONTENT=$(abspath $(BUILD))/content

# Builds every libFuzzer target and runs each for its time budget (GLINTWORK_FUZZ_SECONDS), as
# CI does; run one by hand with e.g. build-fuzz/tests/fuzz/fuzz_layouts.
fuzz: build $(FUZZ_BUILD)/CMakeCache.txt
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_targets
	cd $(FUZZ_BUILD) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest -L fuzz --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(ARM64_BUILD)
