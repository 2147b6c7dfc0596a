# Entry points for a fresh clone.
#   make run   - build the release engine and start it (build/release/quelm)
#   make test  - build the checked flavour and run every test
#   make bench - perft speed of the release build
#   make bench-search - search speed and node signature of the release build
#   make pgo   - a release engine built with a profile of its own runs (build/pgo/quelm)
#   make bench-peers - speed beside Ethereal and Glaurung
#   make fuzz  - build the libFuzzer targets with clang and run each for FUZZ_SECONDS
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60

.PHONY: run release checked test bench bench-search bench-peers pgo fuzz clean

release:
	cmake -S . -B build/release -DQUELM_FLAVOUR=release -DQUELM_WERROR=ON >/dev/null
	cmake --build build/release -j $(JOBS)

run:
	@$(MAKE) --no-print-directory release >&2
	@exec build/release/quelm

checked:
	cmake -S . -B build/checked -DQUELM_FLAVOUR=checked -DQUELM_WERROR=ON >/dev/null
	cmake --build build/checked -j $(JOBS)

test: checked
	cd build/checked && ctest --output-on-failure -j $(JOBS)

bench:
	@tools/bench-perft.sh

bench-search:
	@$(MAKE) --no-print-directory release >/dev/null
	@build/release/quelm-bench

bench-peers:
	@tools/bench-peers.sh

# Trains on the search benchmark and on perft, then rebuilds the same tree
# with the profile, so the profile's object paths match.
pgo:
	cmake -S . -B build/pgo -DQUELM_FLAVOUR=release -DQUELM_PGO=generate -DQUELM_WERROR=ON >/dev/null
	cmake --build build/pgo -j $(JOBS)
	find build/pgo -name '*.gcda' -delete
	build/pgo/quelm-bench 8 >/dev/null
	build/pgo/quelm-perft 5 "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1" >/dev/null
	build/pgo/quelm-perft 4 "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1" >/dev/null
	cmake -S . -B build/pgo -DQUELM_PGO=use >/dev/null
	cmake --build build/pgo -j $(JOBS)

fuzz:
	@command -v clang++ >/dev/null || { echo "make fuzz needs clang++ and libFuzzer (Debian: clang libclang-rt-14-dev)" >&2; exit 1; }
	CXX=clang++ cmake -S . -B build/fuzz -DQUELM_FLAVOUR=fuzz -DQUELM_WERROR=ON >/dev/null
	cmake --build build/fuzz -j $(JOBS)
	tests/fuzz/run.sh $(FUZZ_SECONDS)

clean:
	rm -rf build
