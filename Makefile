# Thin wrapper over CMake. `make run` builds and starts the odds calculator,
# `make test` builds everything and runs every test.
#   BUILD       build folder (default: build)
#   JOBS        parallel compile and test jobs (default: all cores)
#   CMAKE_ARGS  extra CMake options, e.g. -DCMAKE_CXX_COMPILER=clang++
#   CTEST_ARGS  extra CTest options, e.g. -LE long
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_ARGS ?=
CTEST_ARGS ?=

.PHONY: configure build run test bench lint clean chart

# The build type is Release unless CMAKE_ARGS says otherwise.
configure:
	cmake -S . -B $(BUILD) -DCMAKE_EXPORT_COMPILE_COMMANDS=ON $(CMAKE_ARGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Quiet up to the first prompt: the build folder is configured on the first
# run only, and the build's own output is shown only when it fails.
run:
	@test -f $(BUILD)/CMakeCache.txt || $(MAKE) --no-print-directory configure
	@cmake --build $(BUILD) -j $(JOBS) --target main > $(BUILD)/make-run.log 2>&1 || { cat $(BUILD)/make-run.log; exit 1; }
	@$(BUILD)/programs/main

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) $(CTEST_ARGS)

bench: configure
	cmake --build $(BUILD) -j $(JOBS) --target holdem_bench floor_loop
	$(BUILD)/bench/holdem_bench

# Static analysis with the checks in .clang-tidy and cppcheck's warnings.
# Texts are taken by value throughout the engine's interface, on purpose.
lint: build
	git ls-files '*.cpp' | xargs -P $(JOBS) -n 4 clang-tidy -p $(BUILD) --quiet
	cppcheck --enable=warning,performance,portability --std=c++20 --quiet --error-exitcode=1 \
		--suppress=passedByValue -I engine/include -I engine/internal -I render -I programs/shared engine render programs

clean:
	rm -rf $(BUILD)

# The 13 x 13 start chart, $(BUILD)/startchart.svg, from a fresh
# $(BUILD)/duoworth.txt (duoworth runs about 20 s).
chart: configure
	cmake --build $(BUILD) -j $(JOBS) --target duoworth
	cd $(BUILD) && programs/duoworth > /dev/null
	tools/startchart.py $(BUILD)/duoworth.txt $(BUILD)/startchart.svg
