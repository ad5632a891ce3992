# Fails when a file includes a folder its layer may not see, or names a header by a path relative
# to itself ("../platform/x.h") instead of from an include root.
#   cmake -DSOURCE_DIR=<root> -P cmake/check_layers.cmake     (the ctest test "layers")
# or include()d from the top CMakeLists.txt, which runs it once at configure time.
#
# One row per folder of src/ and tools/: the folders its files may include besides their own.
# "final" stands for FINAL CUT (<final/...>). A folder missing from the table may include nothing
# of ours.
#
# tests/, bench/ and fuzz/ sit above every layer, with two limits: a test area named after a
# folder of the table (tests/state) sees only what that folder sees, besides the test harness;
# and a header named "<folder>/..." must be there in src/, tools/ or, for the harness, tests/.
cmake_policy(SET CMP0057 NEW)  # IN_LIST, also in script mode

set(tessaly_layers
  "data:"
  "link:"
  "image:data link"
  "report:data"
  "platform:link"
  "messages:data image link platform"
  "state:messages data image link platform report"
  "controls_core:state messages data image link platform report"
  "text:controls_core state messages data image link platform report"
  "transfer_core:state messages data image link platform report"
  "cli:transfer_core text data image link platform report state messages"
  "ui:final state messages data image link platform report"
  "controls:final ui controls_core state messages data image link platform report"
  "forms:final controls ui controls_core state messages data image link platform report"
  "transfer_ui:final controls ui transfer_core state messages data image link platform report"
  "print_ui:final controls ui controls_core state messages data image link platform report"
  "app:final forms transfer_ui print_ui controls ui controls_core transfer_core state messages data image link platform report"
  "zq481:app cli text final forms transfer_ui print_ui controls ui controls_core transfer_core state messages data image link platform report"
  "zq481-radio:"
  "radio_process:")

# Folders of tests/ that every test may include ("screen/program_driver.h"), and the tools the
# tests drive.
set(tessaly_test_harness screen fixtures radio_process)

function(tessaly_check_layers root)
  set(folders "")
  foreach(row IN LISTS tessaly_layers)
    string(REGEX REPLACE ":.*" "" folder "${row}")
    list(APPEND folders ${folder})
  endforeach()
  list(APPEND folders final ${tessaly_test_harness})
  list(REMOVE_DUPLICATES folders)

  file(GLOB_RECURSE files RELATIVE ${root} ${root}/src/*.h ${root}/src/*.cpp
       ${root}/tools/*.h ${root}/tools/*.cpp ${root}/tests/*.h ${root}/tests/*.cpp
       ${root}/bench/*.h ${root}/bench/*.cpp ${root}/fuzz/*.h ${root}/fuzz/*.cpp)
  set(crossings "")
  foreach(file IN LISTS files)
    string(REGEX REPLACE "^([^/]+)/.*" "\\1" area "${file}")
    set(folder "")
    if(file MATCHES "^(src|tools|tests)/([^/]+)/")
      set(folder "${CMAKE_MATCH_2}")
    endif()
    set(above FALSE)  # may include any of our folders
    if(NOT area MATCHES "^(src|tools)$")
      set(above TRUE)
    endif()
    set(allowed "")
    foreach(row IN LISTS tessaly_layers)
      if(row MATCHES "^${folder}:(.*)$")
        string(REPLACE " " ";" allowed "${CMAKE_MATCH_1}")
        if(area STREQUAL "tests")
          set(above FALSE)
          list(APPEND allowed ${tessaly_test_harness})
        endif()
      endif()
    endforeach()
    file(STRINGS ${root}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"][^>\"]*/")
    foreach(line IN LISTS includes)
      string(STRIP "${line}" line)
      string(REGEX REPLACE "^#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*" "\\1" path "${line}")
      if(path MATCHES "^\\.\\.?/")
        list(APPEND crossings "  ${file}: ${line} (name the folder from an include root)")
        continue()
      endif()
      string(REGEX REPLACE "/.*" "" target "${path}")
      if(NOT target IN_LIST folders)
        continue()  # a system or third-party header
      endif()
      if(above OR area STREQUAL "tests")
        if(NOT target STREQUAL "final" AND NOT EXISTS ${root}/src/${path} AND NOT EXISTS ${root}/tools/${path}
           AND NOT (target IN_LIST tessaly_test_harness AND EXISTS ${root}/tests/${path}))
          list(APPEND crossings "  ${file}: ${line} (not a header of src/ or tools/)")
          continue()
        endif()
      endif()
      if(above OR target STREQUAL folder)
        continue()
      endif()
      if(NOT target IN_LIST allowed)
        list(APPEND crossings "  ${file}: ${line} (${folder} may not include ${target})")
      endif()
    endforeach()
  endforeach()
  if(crossings)
    string(REPLACE ";" "\n" crossings "${crossings}")
    message(FATAL_ERROR "Includes against the layers (cmake/check_layers.cmake):\n${crossings}")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
  tessaly_check_layers(${SOURCE_DIR})
endif()
