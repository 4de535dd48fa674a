# Every target installs what is missing first (scripts/install-deps), so each works on a
# fresh Debian machine.
BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
JOBS       ?= $(shell nproc)

.PHONY: all deps build play test test-release test-asan bench fuzz clean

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
# with clang (which also builds and briefly runs the fuzz targets); both run every test.
test: test-release test-asan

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

bench: build
	cmake --build $(BUILD) -j $(JOBS) --target benchmarks
	@scripts/run-benchmarks $(BUILD)

$(FUZZ_BUILD)/CMakeCache.txt:
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang \
	  -DGLINTWORK_SANITIZE=ON -DGLINTWORK_FUZZ=ON -DGLINTWORK_BENCH=OFF \
	  -DGLINTWORK_PREBUILT_CONTENT=$(abspath $(BUILD))/content

# Builds the libFuzzer targets; run one with e.g. build-fuzz/tests/fuzz/fuzz_save_files.
fuzz: build $(FUZZ_BUILD)/CMakeCache.txt
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_targets

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
