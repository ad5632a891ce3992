# Fails when a file of src/ or tools/ includes a folder its layer may not see.
#   cmake -DSOURCE_DIR=<root> -P cmake/check_layers.cmake     (the ctest test "layers")
# or include()d from the top CMakeLists.txt, which runs it once at configure time.
#
# One row per folder: the folders its files may include besides their own. "final" stands for
# FINAL CUT (<final/...>). A folder missing from the table may include nothing of ours.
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
  "cli:text data image link platform report state messages"
  "ui:final state messages data image link platform report"
  "controls:final ui controls_core state messages data image link platform report"
  "forms:final controls ui controls_core state messages data image link platform report"
  "transfer_ui:final controls ui state messages data image link platform report"
  "print_ui:final controls ui controls_core state messages data image link platform report"
  "app:final forms transfer_ui print_ui controls ui controls_core state messages data image link platform report"
  "zq481:app cli text final forms transfer_ui print_ui controls ui controls_core state messages data image link platform report"
  "zq481-radio:link"
  "radio_process:")

function(tessaly_check_layers root)
  set(folders "")
  foreach(row IN LISTS tessaly_layers)
    string(REGEX REPLACE ":.*" "" folder "${row}")
    list(APPEND folders ${folder})
  endforeach()
  list(APPEND folders final)

  file(GLOB_RECURSE files RELATIVE ${root} ${root}/src/*.h ${root}/src/*.cpp
       ${root}/tools/*.h ${root}/tools/*.cpp)
  set(crossings "")
  foreach(file IN LISTS files)
    string(REGEX REPLACE "^(src|tools)/([^/]+)/.*" "\\2" folder "${file}")
    set(allowed "")
    foreach(row IN LISTS tessaly_layers)
      if(row MATCHES "^${folder}:(.*)$")
        string(REPLACE " " ";" allowed "${CMAKE_MATCH_1}")
      endif()
    endforeach()
    file(STRINGS ${root}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"][^/>\"]+/")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^/>\"]+)/.*" "\\1" target "${line}")
      if(target STREQUAL folder OR NOT target IN_LIST folders)
        continue()  # its own folder, or a system or third-party header
      endif()
      if(NOT target IN_LIST allowed)
        string(STRIP "${line}" line)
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
