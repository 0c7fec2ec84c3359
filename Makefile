# make play   install what is missing, build, open the game
# make test   install, build, run every test (default preset), then again under ASan/UBSan, then
#             each fuzz harness for a 10 s smoke run
# make bench  build and run the benchmarks, then the side-by-side measures beside PEER (a
#             command: another game; by default Debian's xmoto when it is installed)
# make fuzz   build the libFuzzer harnesses with clang and run each for FUZZ_TIME seconds (60)
# make install PREFIX=DIR   a release build installed in DIR's XDG places (default /usr/local)
JOBS ?= $(shell nproc)
# CI builds treat warnings as errors.
WERROR := $(if $(CI),ON,OFF)
ARGS ?=
FUZZ_TIME ?= 60
PREFIX ?= /usr/local
XMOTO := $(firstword $(wildcard /usr/games/xmoto) $(shell command -v xmoto 2>/dev/null))
PEER ?= $(if $(XMOTO),$(XMOTO) --windowed --nosound -res 1280x720)
# What the peer shows while it plays, uncapped, for the CPU per presented frame.
PEER_PLAY ?= $(if $(XMOTO),$(XMOTO) --windowed --nosound -res 1280x720 --level tut1 --timedemo)

.PHONY: deps build play test test-default test-asan test-fuzz bench fuzz install clean

deps:
	@bash scripts/install-deps.sh

build: deps
	@cmake --preset default -DBOLTCART_WERROR=$(WERROR) >/dev/null
	@cmake --build --preset default -j $(JOBS)

play: build
	./build/default/boltcart $(ARGS)

test: test-default test-asan test-fuzz

test-default: build
	ctest --preset default -j $(JOBS)

test-asan: deps
	@cmake --preset asan -DBOLTCART_WERROR=$(WERROR) >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

# Each harness for a few seconds: enough to catch a reader that crashes on its own seeds.
test-fuzz: deps
	@FUZZ_TIME=10 JOBS=$(JOBS) bash scripts/fuzz.sh

fuzz: deps
	@FUZZ_TIME=$(FUZZ_TIME) JOBS=$(JOBS) bash scripts/fuzz.sh

bench: build
	./build/default/boltcart_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
	bash scripts/first-frame.sh ./build/default/boltcart
	PEER_PLAY="$(PEER_PLAY)" bash scripts/side-by-side.sh ./build/default/boltcart $(if $(PEER),-- $(PEER))

# bin/boltcart, share/boltcart/content, share/applications/boltcart.desktop and the icon in
# share/icons/hicolor/256x256/apps.
install: deps
	@cmake --preset release -DBOLTCART_BENCH=OFF -DBOLTCART_WERROR=$(WERROR) >/dev/null
	@cmake --build --preset release -j $(JOBS) --target boltcart boltcart_icon
	cmake --install build/release --prefix "$(PREFIX)"

clean:
	rm -rf build
