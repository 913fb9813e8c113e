# Thin wrapper over CMake. `make run` builds and starts the odds calculator,
# `make test` builds everything and runs every test.
#   BUILD       build folder (default: build)
#   CMAKE_ARGS  extra CMake options, e.g. -DCMAKE_CXX_COMPILER=clang++
#   CTEST_ARGS  extra CTest options, e.g. -LE long
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_ARGS ?=
CTEST_ARGS ?=

.PHONY: build run test bench clean

build:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release $(CMAKE_ARGS)
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/programs/main

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) $(CTEST_ARGS)

bench: build
	$(BUILD)/bench/holdem_bench

clean:
	rm -rf $(BUILD)
