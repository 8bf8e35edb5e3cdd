# Monkey play (tests/monkey/): generated scenario scripts played headless by a build of the
# game under AddressSanitizer and UBSan, against an unreliable loopback server. The short
# form is a test; the long form is `make monkey` (README, "Checking").
#
# The sanitizer build is a second build of this tree, of the game alone, in asan/ beside
# this one; a build that is itself sanitized plays its own executable.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
if(PIPKIN_SANITIZE)
  set(PIPKIN_MONKEY_EXE $<TARGET_FILE:pipkin>)
else()
  include(ExternalProject)
  if(CMAKE_GENERATOR MATCHES "Make")
    set(asan_build $(MAKE) pipkin)  # shares the jobs of the build that runs it
  else()
    set(asan_build ${CMAKE_COMMAND} --build <BINARY_DIR> --target pipkin)
  endif()
  ExternalProject_Add(pipkin_asan
    SOURCE_DIR ${CMAKE_SOURCE_DIR}
    BINARY_DIR ${CMAKE_BINARY_DIR}/asan
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPIPKIN_SANITIZE=ON
               -DCMAKE_CXX_COMPILER=${CMAKE_CXX_COMPILER}
    BUILD_COMMAND ${asan_build}
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON)
  set(PIPKIN_MONKEY_EXE ${CMAKE_BINARY_DIR}/asan/app/pipkin)
endif()

add_test(NAME monkey_short
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/monkey/monkey.py --short
          --pipkin ${PIPKIN_MONKEY_EXE} --out ${CMAKE_CURRENT_BINARY_DIR}/monkey --jobs 4)
set_tests_properties(monkey_short PROPERTIES TIMEOUT 900)

# A kept script is only worth keeping if its seed gives it again: the generator must depend
# on nothing but its seed and options, and different seeds must give different play.
add_test(NAME monkey_generator_repeats
  COMMAND bash -c "g() { ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/monkey/generate.py \"$@\"; }
    cmp <(g --seed 11 --device ipad --minutes 5) <(g --seed 11 --device ipad --minutes 5) &&
    cmp <(g --seed 12 --device iphone --activity draw) <(g --seed 12 --device iphone --activity draw) &&
    ! cmp -s <(g --seed 11 --device ipad) <(g --seed 13 --device ipad)")
