# The two commands of the README: `make demo` and `make test`. Each installs
# what is missing and builds what it needs.
JOBS ?= $(shell nproc)
# The flight when it is there, else standing idle.
DEMO ?= scenarios/tour.json
DEMO_OUT ?= out/demo

WINE_ENV = WINEPREFIX=$(CURDIR)/build/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml=;winedbg.exe=d'

VERSION := $(shell grep -o 'quorvel VERSION [0-9.]*' CMakeLists.txt | cut -d' ' -f3)

FUZZ_SECONDS ?= 60
FUZZ_TARGETS = scenario markup settings keyboard session

.PHONY: deps build build-asan windows package test rebaseline lint demo fuzz bench clean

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

# What a player downloads: the release DLL without its debug information, the
# player's README and a sample settings file. The debug information stays
# beside the zip in quorvel.asi.debug, which the DLL names in its debug link.
OBJCOPY = x86_64-w64-mingw32-objcopy
DIST = build/dist
package: deps
	@cmake --preset windows-release >/dev/null
	@cmake --build build-win-release -j $(JOBS) --target quorvel
	@rm -rf $(DIST)/stage $(DIST)/quorvel.asi.debug $(DIST)/quorvel-$(VERSION).zip
	@mkdir -p $(DIST)/stage
	@$(OBJCOPY) --only-keep-debug build-win-release/bin/quorvel.asi $(DIST)/quorvel.asi.debug
	@cd $(DIST) && $(OBJCOPY) --strip-all --add-gnu-debuglink=quorvel.asi.debug \
	  ../../build-win-release/bin/quorvel.asi stage/quorvel.asi
	@cp packaging/README.txt packaging/quorvel-sample.ini $(DIST)/stage/
	@cd $(DIST)/stage && cmake -E tar cf ../quorvel-$(VERSION).zip --format=zip \
	  quorvel.asi README.txt quorvel-sample.ini
	@mv $(DIST)/stage/quorvel.asi $(DIST)/quorvel.asi && rm -rf $(DIST)/stage
	@echo "package: $(DIST)/quorvel-$(VERSION).zip ($$(stat -c %s $(DIST)/quorvel.asi) bytes of DLL; debug information in $(DIST)/quorvel.asi.debug)"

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

test: build windows build-asan package lint
	@echo "== tests (normal build, Windows build under Wine)"
	@$(WINE_ENV) wineserver -p 2>/dev/null || true
	@ctest --test-dir build -j $(JOBS) --output-on-failure; status=$$?; \
	  $(WINE_ENV) wineserver -k 2>/dev/null; exit $$status
	@echo "== tests (AddressSanitizer + UndefinedBehaviorSanitizer)"
	@ctest --test-dir build-asan -j $(JOBS) --output-on-failure

# Rewrites every scenario baseline in tests/scenarios from a fresh run of the
# Linux build and names the files it changed; `git diff` then shows the change
# of behaviour for review.
rebaseline: build
	@build/bin/quorvel-baseline rebaseline tests/scenarios/*/ --sim build/bin/quorvel-sim \
	  --out build/rebaseline

# Each fuzz target for FUZZ_SECONDS, from the seed corpus in tests/fuzz/corpus
# (the session fuzzer's seeds are the scenarios, written as its input);
# what it finds is kept in build-fuzz/ and fails the run.
fuzz: deps
	@cmake --preset fuzz >/dev/null
	@cmake --build build-fuzz -j $(JOBS)
	@build-fuzz/bin/make_session_seeds build-fuzz/corpus/session scenarios/*.json tests/scenarios/*/scenario.json
	@set -e; for t in $(FUZZ_TARGETS); do \
	  mkdir -p build-fuzz/corpus/$$t build-fuzz/found/$$t; \
	  test ! -d tests/fuzz/corpus/$$t || cp -r tests/fuzz/corpus/$$t/. build-fuzz/corpus/$$t/; \
	  echo "== fuzz_$$t for $(FUZZ_SECONDS) s"; \
	  build-fuzz/bin/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
	    -artifact_prefix=build-fuzz/found/$$t/ build-fuzz/corpus/$$t 2>&1 \
	    | grep -E '^(Done|stat::number_of_executed_units|==[0-9]+== ERROR|SUMMARY)' ; \
	  test -z "$$(ls build-fuzz/found/$$t)" || { echo "fuzz_$$t found a fault: build-fuzz/found/$$t"; exit 1; }; \
	done

# The cost of one frame pass in five states of play, against a replay of the
# same native calls with no script logic, in nanoseconds; then under callgrind
# the instructions of the script and of the game per pass, the script's
# allocations, and a line per state against its instruction budget.
bench: build
	@build/bin/quorvel_bench --benchmark_min_time=1
	@echo
	@mkdir -p build/bench && rm -f build/bench/callgrind.out*
	@valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file=build/bench/callgrind.out \
	  build/bin/quorvel_bench --instructions=build/bench/callgrind.out 2>build/bench/valgrind.log

demo: build
	@rm -rf $(DEMO_OUT)
	@build/bin/quorvel-sim run $(DEMO) --out $(DEMO_OUT) --capture all
	@echo "demo: open $(DEMO_OUT)/report.html (frames in $(DEMO_OUT)/frames, trace in $(DEMO_OUT)/trace.jsonl, world in $(DEMO_OUT)/state.json)"

clean:
	rm -rf build build-* out
