# Entry points for a fresh Debian machine: each target installs what is missing first.
BUILD_DIR ?= build
BENCH_DIR ?= build-bench
# The tree builds as the Debian package does (debian/rules): CMake's build type None adds no
# flags of its own, the compiler gets dpkg-buildflags' -g -O2 and the hardening. So the package's
# build (make package, the packaging test) takes every object of the tree's from the compiler cache.
BUILD_TYPE ?= None
export DEB_BUILD_MAINT_OPTIONS = hardening=+all
# The compiler cache sees paths relative to the tree: a clone or copy anywhere (the package's
# copy under build-deb/) shares the objects; dpkg-buildflags' -ffile-prefix-map keeps the
# folder out of the debug information, so the cache need not tell folders apart.
export CCACHE_BASEDIR = $(CURDIR)
export CCACHE_NOHASHDIR = 1
# The CI build (the environment variable CI set, as CI services do) turns warnings into errors.
WERROR := $(if $(CI),ON,OFF)
PREFIX ?= /usr/local
PACKAGE_DIR ?= build-deb
JOBS ?= 2

.PHONY: setup configure build run test bench install package clean format

setup:
	@bash scripts/setup.sh

# The flags are asked for here, after setup has installed dpkg-dev; CPPFLAGS join the compiler
# flags as debhelper joins them (CMake reads no CPPFLAGS).
configure: setup
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DHOSPODAR_BENCH=OFF -DHOSPODAR_WERROR=$(WERROR) \
	  "-DCMAKE_C_FLAGS=$$(dpkg-buildflags --get CFLAGS) $$(dpkg-buildflags --get CPPFLAGS)" \
	  "-DCMAKE_CXX_FLAGS=$$(dpkg-buildflags --get CXXFLAGS) $$(dpkg-buildflags --get CPPFLAGS)" \
	  "-DCMAKE_EXE_LINKER_FLAGS=$$(dpkg-buildflags --get LDFLAGS)" \
	  "-DCMAKE_SHARED_LINKER_FLAGS=$$(dpkg-buildflags --get LDFLAGS)" \
	  "-DCMAKE_MODULE_LINKER_FLAGS=$$(dpkg-buildflags --get LDFLAGS)"

build: configure
	cmake --build $(BUILD_DIR) -j$(JOBS)

run: build
	./$(BUILD_DIR)/bin/hospodar

# The tests create, fill and throw away many small Firebird databases, which the engine writes
# page by page with synchronous writes: on a disk most of their time went waiting for it. Their
# temporary folders (TMPDIR) lie in memory (/dev/shm) instead, in a folder of this run's own
# that goes when the run ends; the same writes, without the wait. Without /dev/shm, the usual
# temporary folder.
test: build
	@tmp=$$(mktemp -d /dev/shm/hospodar-test.XXXXXX 2>/dev/null || mktemp -d); \
	echo "cd $(BUILD_DIR) && TMPDIR=$$tmp QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j$(JOBS)"; \
	cd $(BUILD_DIR) && TMPDIR=$$tmp QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j$(JOBS); \
	status=$$?; rm -rf "$$tmp"; exit $$status

# Benchmarks build in a folder of their own, so build/ keeps its type and stays without them.
bench: setup
	cmake -S . -B $(BENCH_DIR) -DCMAKE_BUILD_TYPE=Release -DHOSPODAR_BENCH=ON -DBUILD_TESTING=OFF -DHOSPODAR_WERROR=$(WERROR)
	cmake --build $(BENCH_DIR) -j$(JOBS)
	@set -e; for b in $(BENCH_DIR)/bin/bench_*; do echo "== $$b"; QT_QPA_PLATFORM=offscreen $$b; done

install: build
	cmake --install $(BUILD_DIR) --prefix $(PREFIX)

# The Debian package, built by dpkg-buildpackage from debian/ in a copy of the tree under
# $(PACKAGE_DIR)/; the package lands in $(PACKAGE_DIR)/hospodar_<version>_amd64.deb. The CI
# build makes warnings errors there too: the same compile commands as the tree's, cached once.
package: setup
	JOBS=$(JOBS) HOSPODAR_WERROR=$(WERROR) bash scripts/package.sh $(PACKAGE_DIR)

clean:
	rm -rf $(BUILD_DIR) $(BENCH_DIR) $(PACKAGE_DIR)

# Rewrites every source of the tree in its one format (.clang-format); the test "format" checks it.
format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')
