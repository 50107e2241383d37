# Two entry points for a fresh Debian 12 machine:
#   make play   installs what is missing, builds, starts the game (headless when there is no display)
#   make test   installs what is missing, builds with sanitizers, runs every test
JOBS ?= $(shell nproc)
MAKEFLAGS += --no-print-directory
# make play TYPE=Release (or Debug) builds that type in a folder of its own.
TYPE ?= RelWithDebInfo
BUILD ?= $(if $(filter RelWithDebInfo,$(TYPE)),build,build-$(TYPE))
TEST_BUILD ?= build-asan
ARGS ?=

CLANG_BUILD ?= build-clang
FUZZ_BUILD ?= build-fuzz
# Seconds each loader's fuzzer runs in `make fuzz`.
FUZZ_SECONDS ?= 60

.PHONY: play test test-clang fuzz deps build build-test bench format

deps:
	@scripts/install-deps.sh

$(BUILD)/CMakeCache.txt:
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(TYPE) >/dev/null

build: deps $(BUILD)/CMakeCache.txt
	@cmake --build $(BUILD) -j $(JOBS) --target runner track_content

# Without a display the game says so itself and plays a short headless run.
play: build
	@$(BUILD)/runner $(ARGS)

$(TEST_BUILD)/CMakeCache.txt:
	@cmake -S . -B $(TEST_BUILD) -DCMAKE_BUILD_TYPE=Debug -DRUNNER_SANITIZE=ON -DRUNNER_BENCH=OFF >/dev/null

build-test: deps $(TEST_BUILD)/CMakeCache.txt
	@cmake --build $(TEST_BUILD) -j $(JOBS)

test: build-test
	@cd $(TEST_BUILD) && ctest --output-on-failure -j $(JOBS)

# The same tests built by clang (Debian's clang 14), warnings as errors as with g++.
# Line tables only: the sanitizers still name lines, at a fraction of the disk.
$(CLANG_BUILD)/CMakeCache.txt:
	@cmake -S . -B $(CLANG_BUILD) -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O0 -gline-tables-only" \
	  -DRUNNER_SANITIZE=ON -DRUNNER_BENCH=OFF >/dev/null

test-clang: deps $(CLANG_BUILD)/CMakeCache.txt
	@cmake --build $(CLANG_BUILD) -j $(JOBS)
	@cd $(CLANG_BUILD) && ctest --output-on-failure -j $(JOBS)

# libFuzzer on every loader of tests/fuzz for FUZZ_SECONDS each. New inputs go to a
# scratch copy of the corpus; an input that crashes a loader is written into
# tests/fuzz/corpus/<loader>/ so that the test suite replays it from then on.
$(FUZZ_BUILD)/CMakeCache.txt:
	@cmake -S . -B $(FUZZ_BUILD) -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" \
	  -DRUNNER_SANITIZE=ON -DRUNNER_FUZZ=ON -DRUNNER_BENCH=OFF >/dev/null

fuzz: deps $(FUZZ_BUILD)/CMakeCache.txt
	@scripts/fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(JOBS)

bench: deps $(BUILD)/CMakeCache.txt
	@cmake --build $(BUILD) -j $(JOBS)
	@for b in $(BUILD)/bench_*; do echo "== $$b"; $$b; done

format:
	@find app engine game tests bench tools -name '*.cpp' -o -name '*.h' | xargs clang-format -i
