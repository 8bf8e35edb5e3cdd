# The two commands of the README: `make run` and `make test`.
# Each installs what is missing, configures and builds first.
BUILD ?= build
JOBS ?= $(shell nproc)
# CMake's makefiles call make once per target, and each such call would announce every
# directory it enters and leaves: hundreds of lines around the compiler's own.
MAKEFLAGS += --no-print-directory
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: all deps configure build game run test bench monkey clean

all: build

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# The game alone: a first run need not wait for the tests and benchmarks.
game: configure
	@cmake --build $(BUILD) -j $(JOBS) --target pipkin

run: game
	@$(BUILD)/app/pipkin $(ARGS)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS); rc=$$?; \
	  grep -m1 -h '^shuffle seed:' Testing/Temporary/LastTest.log; exit $$rc

# The long monkey play (tests/monkey/): half an hour of game time for each activity, layout
# and language, played by the sanitizer build of the game.
monkey: build
	@python3 tests/monkey/monkey.py --long --pipkin $(BUILD)/asan/app/pipkin \
	  --out $(BUILD)/monkey-long --jobs $(JOBS)

bench: build
	@for b in $(BUILD)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

clean:
	@rm -rf $(BUILD)
