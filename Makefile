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

.PHONY: play test deps build build-test bench format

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

bench: deps $(BUILD)/CMakeCache.txt
	@cmake --build $(BUILD) -j $(JOBS)
	@for b in $(BUILD)/bench_*; do echo "== $$b"; $$b; done

format:
	@find app engine game tests bench tools -name '*.cpp' -o -name '*.h' | xargs clang-format -i
