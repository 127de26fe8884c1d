# Two commands for a fresh Debian machine:
#   make run    installs what is missing, builds and runs the quiz
#   make test   installs what is missing, builds with the sanitizers and runs every test
#               (the browser build too, whose tests run in Chromium)
# and `make install PREFIX=...` installs the platform and the quiz (~/.local for a user,
# /usr/local for root); `make deb` builds the Debian package.
.PHONY: run test build deps web disks map fuzz fuzz-run bench clean install deb

JOBS ?= $(shell nproc)
BUILD ?= build/release
TEST_BUILD ?= build/asan
PREFIX ?= $(if $(filter 0,$(shell id -u)),/usr/local,$(HOME)/.local)
WEB_BUILD ?= build/wasm
WEB_SITE ?= build/web

deps:
	@./tools/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANDOMAR_TESTS=OFF
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./tools/run-quiz.sh $(BUILD)

# The quiz and the help viewer for the browser: a static site in $(WEB_SITE).
web:
	@./tools/install-deps.sh --web
	./tools/web/build.sh $(WEB_BUILD) $(WEB_SITE) $(JOBS)

# The browser build is made once, first; its tests in $(TEST_BUILD) all use the one site.
test:
	@./tools/install-deps.sh --test
	./tools/web/build.sh $(WEB_BUILD) $(WEB_SITE) $(JOBS)
	cmake -S . -B $(TEST_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVANDOMAR_SANITIZE=ON -DVANDOMAR_WERROR=ON \
	  -DVANDOMAR_WEB_SITE=$(abspath $(WEB_SITE))
	cmake --build $(TEST_BUILD) -j $(JOBS)
	cd $(TEST_BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 300

# The programs look for the platform where it was configured to be installed, so the build is
# configured with the prefix (changing it rebuilds one file).
install: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANDOMAR_TESTS=OFF -DCMAKE_INSTALL_PREFIX=$(PREFIX)
	cmake --build $(BUILD) -j $(JOBS)
	cmake --install $(BUILD)

# The Debian package in build/deb, built from a copy of the tree and checked with lintian.
deb: deps
	JOBS=$(JOBS) ./tools/build-deb.sh build/deb

disks: build
	cmake --build $(BUILD) --target disks

# The pictures drawn from the map (the About picture, the installer's logo) follow it.
map:
	./tools/mapgen/generate.sh quiz/resources
	python3 tools/artgen/artgen.py quiz/resources
	python3 tools/artgen/setupart.py quiz/resources/map.bmp setup/resources dist

fuzz: deps
	cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DVANDOMAR_FUZZ=ON -DVANDOMAR_SANITIZE=ON -DVANDOMAR_TESTS=OFF
	cmake --build build/fuzz -j $(JOBS)

# Every fuzz target side by side for FUZZ_SECONDS each, then a table of what each did.
FUZZ_SECONDS ?= 600
fuzz-run: fuzz
	./tools/fuzz-run.sh build/fuzz $(FUZZ_SECONDS)

bench: build
	cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANDOMAR_TESTS=OFF
	cmake --build build/bench -j $(JOBS)
	WEB_SITE=$(abspath $(WEB_SITE)) ./bench/run.sh build/bench

# Lays out every C++ file of the tree as .clang-format says.
format: deps
	git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format -i

clean:
	rm -rf build
