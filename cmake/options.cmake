# One place for the warning flags of every target of ours. The sanitizer runs of test.sh turn
# them into warnings only: what they check is the running code, and the compiler's view of code
# it instruments differs from the builds that check the warnings.
option(TESSALY_WERROR "Fail the build on a warning" ON)
function(tessaly_options target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual -Wsuggest-override -Wpedantic
    -Wundef -Wcast-qual -Wmissing-declarations)
  if(TESSALY_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# How the test programs' own code is optimised: it needs no more than -O1, which halves its
# build (the sanitizer runs take -O0); what it tests comes from the libraries, built as they
# ship.
set(TESSALY_TEST_OPTIMIZE -O1 CACHE STRING "Optimisation of the test programs' own code")

# A library of ours: its headers are named from the one include root, src/.
function(tessaly_library target)
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  tessaly_options(${target})
endfunction()

# <final/final.h> costs about two seconds of every file that includes it, so a build parses it
# once: tessaly_ui precompiles it and every other target of a toolkit layer, built with the same
# flags, takes that. Only those targets: forced on a pure layer, the header would let a file use
# the toolkit without the include the layer check looks for. The clang check of scripts/test.sh
# builds without precompiled headers (-DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON), which shows a file
# that uses a header it does not include.
function(tessaly_toolkit target)
  if(target STREQUAL "tessaly_ui")
    target_precompile_headers(${target} PRIVATE <final/final.h>)
  else()
    target_precompile_headers(${target} REUSE_FROM tessaly_ui)
  endif()
endfunction()

# The flags of the test programs' own code. tessaly_test_main shares them, so that the
# <gtest/gtest.h> it precompiles serves every test program (not the toolkit's header: most tests
# are of pure layers).
function(tessaly_test_options target)
  tessaly_options(${target})
  target_compile_options(${target} PRIVATE ${TESSALY_TEST_OPTIMIZE})
  if(TESSALY_TEST_OPTIMIZE STREQUAL "-O0")
    target_compile_options(${target} PRIVATE -U_FORTIFY_SOURCE)  # it needs the optimiser
  endif()
  target_compile_definitions(${target} PRIVATE
    TESSALY_SOURCE_DIR="${PROJECT_SOURCE_DIR}" TESSALY_BINARY_DIR="${PROJECT_BINARY_DIR}")
endfunction()

# A GoogleTest executable registered with CTest; its main gives it a scratch home
# (tests/main), and the suite checks the home it was started in (tests/CMakeLists.txt).
function(tessaly_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  tessaly_test_options(${name})
  target_precompile_headers(${name} REUSE_FROM tessaly_test_main)
  target_link_libraries(${name} PRIVATE ${T_LIBS} tessaly_test_main GTest::gtest GTest::gmock)
  gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} DISCOVERY_TIMEOUT 60
    PROPERTIES FIXTURES_REQUIRED home)
endfunction()

