# The two commands of the README: `make demo` and `make test`. Each installs
# what is missing and builds what it needs.
JOBS ?= $(shell nproc)
# The flight when it is there, else standing idle.
DEMO ?= scenarios/tour.json
DEMO_OUT ?= out/demo

WINE_ENV = WINEPREFIX=$(CURDIR)/build/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml=;winedbg.exe=d'

VERSION := $(shell grep -o 'quorvel VERSION [0-9.]*' CMakeLists.txt | cut -d' ' -f3)

FUZZ_SECONDS ?= 60
FUZZ_TARGETS = scenario markup settings keyboard

.PHONY: deps build build-asan windows package test lint demo fuzz bench clean

deps:
	@tools/deps.sh

build: deps
	@cmake --preset default >/dev/null
	@cmake --build build -j $(JOBS)

build-asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build build-asan -j $(JOBS)

# The Windows DLL, the stand-in host library and the simulator for Wine, into build/bin.
windows: deps
	@cmake --preset windows >/dev/null
	@cmake --build build-win -j $(JOBS)

# What a player downloads: the DLL and a short text on installing and using it.
package: windows
	@rm -rf build/dist/stage && mkdir -p build/dist/stage
	@cp build/bin/quorvel.asi packaging/README.txt build/dist/stage/
	@cd build/dist/stage && cmake -E tar cf ../quorvel-$(VERSION).zip --format=zip quorvel.asi README.txt
	@rm -rf build/dist/stage
	@echo "package: build/dist/quorvel-$(VERSION).zip"

# Every C++ file of the repository, for the format check.
FORMAT_SOURCES = $(shell find src sim tools tests bench -name '*.cpp' -o -name '*.h')
# The script and the simulator as the Linux build compiles them, for clang-tidy.
TIDY_SOURCES = $(shell find src sim tools -name '*.cpp' ! -name '*_win32.cpp' ! -path '*/stand_in/*')

# The format check and clang-tidy (.clang-tidy), with the normal build's
# compile commands less two g++ options: -fno-gnu-unique, which clang does not
# know, and -Wdouble-promotion, which g++ already enforces and which clang also
# raises for a float passed whole to a double parameter.
lint: build
	@echo "== format and clang-tidy"
	@clang-format --dry-run -Werror $(FORMAT_SOURCES)
	@mkdir -p build/tidy
	@sed 's/ -fno-gnu-unique//g; s/ -Wdouble-promotion//g' build/compile_commands.json \
	  > build/tidy/compile_commands.json
	@run-clang-tidy -quiet -p build/tidy -j $(JOBS) $(TIDY_SOURCES) > build/tidy/report.txt 2>&1 \
	  || { grep -E 'error:|warning:' build/tidy/report.txt; echo "clang-tidy: findings above (build/tidy/report.txt)"; exit 1; }

test: build windows build-asan lint
	@echo "== tests (normal build, Windows build under Wine)"
	@$(WINE_ENV) wineserver -p 2>/dev/null || true
	@ctest --test-dir build -j $(JOBS) --output-on-failure; status=$$?; \
	  $(WINE_ENV) wineserver -k 2>/dev/null; exit $$status
	@echo "== tests (AddressSanitizer + UndefinedBehaviorSanitizer)"
	@ctest --test-dir build-asan -j $(JOBS) --output-on-failure

# Each fuzz target for FUZZ_SECONDS, from the seed corpus in tests/fuzz/corpus;
# what it finds is kept in build-fuzz/ and fails the run.
fuzz: deps
	@cmake --preset fuzz >/dev/null
	@cmake --build build-fuzz -j $(JOBS)
	@set -e; for t in $(FUZZ_TARGETS); do \
	  mkdir -p build-fuzz/corpus/$$t build-fuzz/found/$$t; \
	  cp -r tests/fuzz/corpus/$$t/. build-fuzz/corpus/$$t/; \
	  echo "== fuzz_$$t for $(FUZZ_SECONDS) s"; \
	  build-fuzz/bin/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
	    -artifact_prefix=build-fuzz/found/$$t/ build-fuzz/corpus/$$t 2>&1 \
	    | grep -E '^(Done|stat::number_of_executed_units|==[0-9]+== ERROR|SUMMARY)' ; \
	  test -z "$$(ls build-fuzz/found/$$t)" || { echo "fuzz_$$t found a fault: build-fuzz/found/$$t"; exit 1; }; \
	done

# The cost of one frame pass in five states of play, against a replay of the
# same native calls with no script logic; ends with a table.
bench: build
	@build/bin/quorvel_bench --benchmark_min_time=1

demo: build
	@rm -rf $(DEMO_OUT)
	@build/bin/quorvel-sim run $(DEMO) --out $(DEMO_OUT) --capture all
	@echo "demo: open $(DEMO_OUT)/report.html (frames in $(DEMO_OUT)/frames, trace in $(DEMO_OUT)/trace.jsonl, world in $(DEMO_OUT)/state.json)"

clean:
	rm -rf build build-* out
