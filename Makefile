# The two commands of the README: `make demo` and `make test`. Each installs
# what is missing and builds what it needs.
JOBS ?= $(shell nproc)
DEMO ?= scenarios/idle.json
DEMO_OUT ?= out/demo

.PHONY: deps build build-asan test demo clean

deps:
	@tools/deps.sh

build: deps
	@cmake --preset default >/dev/null
	@cmake --build build -j $(JOBS)

build-asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build build-asan -j $(JOBS)

test: build build-asan
	@echo "== tests (normal build)"
	@ctest --test-dir build -j $(JOBS) --output-on-failure
	@echo "== tests (AddressSanitizer + UndefinedBehaviorSanitizer)"
	@ctest --test-dir build-asan -j $(JOBS) --output-on-failure

demo: build
	@rm -rf $(DEMO_OUT)
	@build/bin/quorvel-sim run $(DEMO) --out $(DEMO_OUT) --capture all
	@echo "demo: trace in $(DEMO_OUT)/trace.jsonl, world in $(DEMO_OUT)/state.json"

clean:
	rm -rf build build-asan out
