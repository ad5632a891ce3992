# cmake -DCOMMANDS=BUILD/compile_commands.json -DOUT=FILE [-DCOVERED=BUILD2/compile_commands.json]
#       -P syntax_commands.cmake
# Writes every compile command of a build as one shell line that only checks the source
# (-fsyntax-only): the warnings and refusals, without code generation, objects or linking.
# A source that the build of COVERED (same compiler) already compiles with -Werror is left out:
# its warnings have been checked there.
cmake_policy(SET CMP0057 NEW)  # IN_LIST, also in script mode
set(covered "")
if(COVERED)
  file(READ "${COVERED}" json)
  string(JSON count LENGTH "${json}")
  if(count GREATER 0)
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
      string(JSON command GET "${json}" ${i} command)
      if(command MATCHES " -Werror( |$)")
        string(JSON source GET "${json}" ${i} file)
        list(APPEND covered "${source}")
      endif()
    endforeach()
  endif()
endif()

file(READ "${COMMANDS}" json)
string(JSON count LENGTH "${json}")
set(lines "")
if(count GREATER 0)
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON source GET "${json}" ${i} file)
    if(source IN_LIST covered)
      continue()
    endif()
    string(JSON dir GET "${json}" ${i} directory)
    string(JSON command GET "${json}" ${i} command)
    string(APPEND lines "cd '${dir}' && ${command} -fsyntax-only\n")
  endforeach()
endif()
file(WRITE "${OUT}" "${lines}")
