# Entry points for a fresh Debian machine: each target installs what is missing first.
BUILD_DIR ?= build
BENCH_DIR ?= build-bench
BUILD_TYPE ?= RelWithDebInfo
# The CI build (the environment variable CI set, as CI services do) turns warnings into errors.
WERROR := $(if $(CI),ON,OFF)
PREFIX ?= /usr/local
JOBS ?= 2

.PHONY: setup configure build run test bench install clean format

setup:
	@bash scripts/setup.sh

configure: setup
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DHOSPODAR_BENCH=OFF -DHOSPODAR_WERROR=$(WERROR)

build: configure
	cmake --build $(BUILD_DIR) -j$(JOBS)

run: build
	./$(BUILD_DIR)/bin/hospodar

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j$(JOBS)

# Benchmarks build in a folder of their own, so build/ keeps its type and stays without them.
bench: setup
	cmake -S . -B $(BENCH_DIR) -DCMAKE_BUILD_TYPE=Release -DHOSPODAR_BENCH=ON -DBUILD_TESTING=OFF -DHOSPODAR_WERROR=$(WERROR)
	cmake --build $(BENCH_DIR) -j$(JOBS)
	@set -e; for b in $(BENCH_DIR)/bin/bench_*; do echo "== $$b"; QT_QPA_PLATFORM=offscreen $$b; done

install: build
	cmake --install $(BUILD_DIR) --prefix $(PREFIX)

clean:
	rm -rf $(BUILD_DIR) $(BENCH_DIR)

# Rewrites every source of the tree in its one format (.clang-format); the test "format" checks it.
format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')
