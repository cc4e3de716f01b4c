# Thin wrapper over the scripts and the CMake preset; `make test` goes from a bare Debian 12 to passing tests.
PRESET := mingw32
BUILD_DIR := build/$(PRESET)
SOURCES = $(shell git ls-files -co --exclude-standard '*.cpp' '*.h' '*.hpp' '*.inl')

.PHONY: all setup deps configure build test fuzz dist demo bench lint format format-check clean

all: build

setup:
	scripts/setup.sh

deps: setup
	scripts/deps.sh >/dev/null

configure: deps
	cmake --preset $(PRESET) -DROLLCAST_DEPS="$$(scripts/deps.sh --prefix)"

build: configure
	cmake --build --preset $(PRESET)

test: build
	ctest --preset $(PRESET)

# The long mutation run of every picture format read, on every road, through rollcast.dll (make test runs a short
# one); ROLLCAST_PICTURE_MUTANTS sets how many mutants each format gets on each road.
fuzz: build
	ROLLCAST_PICTURE_MUTANTS=$${ROLLCAST_PICTURE_MUTANTS:-2000} ROLLCAST_RUN_TIMEOUT=$${ROLLCAST_RUN_TIMEOUT:-7200} \
	    scripts/wine-run.sh $(BUILD_DIR)/bin/plugin_tests.exe --gtest_filter='Pictures.SeededMutants*'

# rollcast.dll, stripped, with the DLLs it needs and its header, in build/dist/.
dist: build
	scripts/dist.sh

# The example host renders the sample roll, scrolling and paged, into build/demo/.
demo: build
	scripts/demo.sh

# Every benchmark (a measurement: it prints, it does not judge).
bench: build
	cmake --build --preset $(PRESET) --target bench
	scripts/bench.sh

# Static analysis of core/, data/, win32/, wxutil/, graphics/ and plugin/ (cppcheck and clang-tidy); not part of `test`.
lint: configure
	scripts/lint.sh $(BUILD_DIR)

# Quiet recipes: the command line names every source file.
format:
	@echo "clang-format -i (every C++ file)"
	@$(if $(SOURCES),clang-format -i $(SOURCES))

format-check:
	@echo "clang-format --dry-run --Werror (every C++ file)"
	@$(if $(SOURCES),clang-format --dry-run --Werror $(SOURCES))

clean:
	rm -rf build
