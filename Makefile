# Thin wrapper over CMake.
#   make         the same as make build
#   make run     builds the odds calculator and starts it (compiler and CMake only)
#   make build   builds the twelve programs, exactodds, startchart and holdem,
#                and the tests and benchmarks whose libraries are found
#   make times   measures this machine's time unit and prints the expected
#                time of every program in it
#   make test    builds everything, runs every test and says why any skipped
#   make bench   builds and runs the benchmarks
#   make lint    clang-tidy and cppcheck; prints only their findings
#   make format  lays the sources out with clang-format and .clang-format
#   make chart   the start chart from a fresh duoworth run
#   make install the command holdem and the programs into PREFIX
#   make package the Debian package, $(BUILD)/holdem_VERSION_ARCH.deb
# Variables:
#   BUILD       build folder (default: build)
#   JOBS        parallel compile and test jobs (default: all cores)
#   CMAKE_ARGS  extra CMake options, e.g. -DCMAKE_CXX_COMPILER=clang++
#   CTEST_ARGS  extra CTest options, e.g. -LE long
#   PREFIX      where make install installs (default: /usr/local); DESTDIR
#               stages it below another folder, as cmake --install does
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_ARGS ?=
CTEST_ARGS ?=
PREFIX ?= /usr/local
SHELL := bash
# No "Entering directory" lines from the makefiles CMake generates, which
# read the flags from the environment.
MAKEFLAGS += --no-print-directory

.DEFAULT_GOAL := build
.PHONY: configure build run test bench lint format clean chart times install package

# The build type is Release unless CMAKE_ARGS says otherwise.
configure:
	cmake -S . -B $(BUILD) -DCMAKE_EXPORT_COMPILE_COMMANDS=ON $(CMAKE_ARGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Configures on the first run only; the output of CMake is shown only when
# it fails, but for its lines on what it left out, on standard error.
quiet-configure = test -f $(BUILD)/CMakeCache.txt \
	|| { mkdir -p $(BUILD) && $(MAKE) --no-print-directory configure > $(BUILD)/make-configure.log 2>&1 \
		&& { cat $(BUILD)/missing-*.txt >&2 2>/dev/null || true; }; } \
	|| { cat $(BUILD)/make-configure.log; exit 1; }

# Quiet up to the first prompt.
run:
	@$(quiet-configure)
	@cmake --build $(BUILD) -j $(JOBS) --target main > $(BUILD)/make-run.log 2>&1 || { cat $(BUILD)/make-run.log; exit 1; }
	@$(BUILD)/programs/main

# Configures every time, as configure does, but shows CMake's output only
# when it fails.
logged-configure = mkdir -p $(BUILD) \
	&& { $(MAKE) --no-print-directory configure > $(BUILD)/make-configure.log 2>&1 \
		|| { cat $(BUILD)/make-configure.log; exit 1; }; }

# CTest lists a skipped test without its reason; this prints each one's
# reason after that list, from CTest's log of the run: the lines GoogleTest
# writes between "Skipped" and "[  SKIPPED ]".
skip-reasons = awk '/^\[ RUN      \] / { name = $$4 } \
	/: Skipped$$/ { reason = ""; taking = 1; next } \
	taking && /^\[  SKIPPED \] / { reasons = reasons "\t" name ": " (reason == "" ? "no reason given" : reason) "\n"; taking = 0 } \
	taking { reason = reason (reason == "" ? "" : " ") $$0 } \
	END { if (reasons != "") printf "Why the skipped tests did not run:\n%s", reasons }' $(BUILD)/Testing/Temporary/LastTest.log

# Stops before building, with CMake's one line on what it left out, when
# GoogleTest was not found. Ends with CTest's status.
ctest-command = ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) $(CTEST_ARGS)
test:
	@$(logged-configure)
	@if [ -f $(BUILD)/missing-tests.txt ]; then cat $(BUILD)/missing-tests.txt >&2; exit 1; fi
	cmake --build $(BUILD) -j $(JOBS)
	@echo '$(subst ','\'',$(ctest-command))'
	@status=0; $(ctest-command) || status=$$?; $(skip-reasons); exit $$status

bench:
	@$(logged-configure)
	@if [ -f $(BUILD)/missing-benchmarks.txt ]; then cat $(BUILD)/missing-benchmarks.txt >&2; exit 1; fi
	cmake --build $(BUILD) -j $(JOBS) --target holdem_bench floor_loop
	$(BUILD)/bench/holdem_bench

# The checks in .clang-tidy, then cppcheck's warnings. Only findings are
# printed: clang-tidy's counts of the warnings it suppressed are dropped.
# Texts are taken by value throughout the engine's interface, on purpose.
lint:
	@$(quiet-configure)
	@set -o pipefail; git ls-files '*.cpp' | xargs -P $(JOBS) -n 4 clang-tidy -p $(BUILD) --quiet 2>&1 \
		| { grep -v '^[0-9]* warnings\? generated\.$$' || true; }
	@cppcheck --enable=warning,performance,portability --std=c++20 --quiet --error-exitcode=1 \
		--suppress=passedByValue -I catalog/include -I engine/include -I engine/internal -I render \
		-I console/include -I console/internal -I $(BUILD)/generated \
		-I exact/vocabulary/include -I exact/judges/include -I exact/laws/include -I exact/walks/include -I exact/walks/internal -I exact/tables/include -I exact/tables/internal -I exact/check/include -I exact/check/internal \
		-I programs -I tools catalog engine render console exact programs tools

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

package: build
	cd $(BUILD) && cpack -G DEB

format:
	git ls-files -z '*.cpp' '*.hpp' | xargs -0 clang-format -i

clean:
	rm -rf $(BUILD)

# The 13 x 13 start chart, $(BUILD)/startchart.svg, from a fresh
# $(BUILD)/duoworth.txt. duoworth's console lines are not shown; its
# progress line is, on a terminal.
chart: configure
	cmake --build $(BUILD) -j $(JOBS) --target duoworth startchart
	cd $(BUILD) && programs/duoworth > /dev/null
	$(BUILD)/programs/startchart $(BUILD)/duoworth.txt $(BUILD)/startchart.svg

# One run of bench/limit_loop 100001, the random work of 100001 shuffled
# decks, is the unit of every time in the README; this prints it and the
# time each program is expected to take here.
times:
	@$(quiet-configure)
	@if [ -f $(BUILD)/missing-benchmarks.txt ]; then cat $(BUILD)/missing-benchmarks.txt >&2; exit 1; fi
	@cmake --build $(BUILD) -j $(JOBS) --target limit_loop > $(BUILD)/make-times.log 2>&1 || { cat $(BUILD)/make-times.log; exit 1; }
	@tools/expected-times $(BUILD)/bench/limit_loop
