# cmake -DCOMMANDS=BUILD/compile_commands.json -DOUT=FILE -P syntax_commands.cmake
# Writes every compile command of a build as one shell line that only checks the source
# (-fsyntax-only): the warnings and refusals, without code generation, objects or linking.
file(READ "${COMMANDS}" json)
string(JSON count LENGTH "${json}")
set(lines "")
if(count GREATER 0)
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON dir GET "${json}" ${i} directory)
    string(JSON command GET "${json}" ${i} command)
    string(APPEND lines "cd '${dir}' && ${command} -fsyntax-only\n")
  endforeach()
endif()
file(WRITE "${OUT}" "${lines}")
