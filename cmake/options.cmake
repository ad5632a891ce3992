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

# A GoogleTest executable registered with CTest; its main gives it a scratch home
# (tests/main), and the suite checks the home it was started in (tests/CMakeLists.txt).
function(tessaly_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  tessaly_options(${name})
  target_compile_options(${name} PRIVATE ${TESSALY_TEST_OPTIMIZE})
  if(TESSALY_TEST_OPTIMIZE STREQUAL "-O0")
    target_compile_options(${name} PRIVATE -U_FORTIFY_SOURCE)  # it needs the optimiser
  endif()
  target_link_libraries(${name} PRIVATE ${T_LIBS} tessaly_test_main GTest::gtest GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    TESSALY_SOURCE_DIR="${PROJECT_SOURCE_DIR}" TESSALY_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} DISCOVERY_TIMEOUT 60
    PROPERTIES FIXTURES_REQUIRED home)
endfunction()

