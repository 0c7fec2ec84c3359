# make play   install what is missing, build, open the game
# make test   install, build, run every test (default preset), then again under ASan/UBSan
# make bench  build and run the benchmarks, then the side-by-side measures beside PEER (a
#             command: another game; by default Debian's xmoto when it is installed)
JOBS ?= $(shell nproc)
# CI builds treat warnings as errors.
WERROR := $(if $(CI),ON,OFF)
ARGS ?=
XMOTO := $(firstword $(wildcard /usr/games/xmoto) $(shell command -v xmoto 2>/dev/null))
PEER ?= $(if $(XMOTO),$(XMOTO) --windowed --nosound -res 1280x720)
# What the peer shows while it plays, uncapped, for the CPU per presented frame.
PEER_PLAY ?= $(if $(XMOTO),$(XMOTO) --windowed --nosound -res 1280x720 --level tut1 --timedemo)

.PHONY: deps build play test test-default test-asan bench clean

deps:
	@bash scripts/install-deps.sh

build: deps
	@cmake --preset default -DBOLTCART_WERROR=$(WERROR) >/dev/null
	@cmake --build --preset default -j $(JOBS)

play: build
	./build/default/boltcart $(ARGS)

test: test-default test-asan

test-default: build
	ctest --preset default -j $(JOBS)

test-asan: deps
	@cmake --preset asan -DBOLTCART_WERROR=$(WERROR) >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

bench: build
	./build/default/boltcart_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
	bash scripts/first-frame.sh ./build/default/boltcart
	PEER_PLAY="$(PEER_PLAY)" bash scripts/side-by-side.sh ./build/default/boltcart $(if $(PEER),-- $(PEER))

clean:
	rm -rf build
