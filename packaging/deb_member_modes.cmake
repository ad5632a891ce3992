# Run by cpack on the .deb it made: cpack gives the archive's members (debian-binary,
# control.tar.gz, data.tar.gz) the modes its own files had, which the builder's umask decides.
# dpkg-deb gives 0644 always; so do we, in place: each member's 60-byte header holds its mode
# at byte 40 and its size at byte 48.
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  file(SIZE "${deb}" size)
  set(offset 8)  # past "!<arch>\n"
  while(offset LESS size)
    file(READ "${deb}" header OFFSET ${offset} LIMIT 60)
    string(SUBSTRING "${header}" 48 10 member_size)
    string(STRIP "${member_size}" member_size)
    if(NOT member_size MATCHES "^[0-9]+$")
      message(FATAL_ERROR "${deb}: no archive member at byte ${offset}")
    endif()
    math(EXPR mode_at "${offset} + 40")
    execute_process(
      COMMAND sh -c "printf '100644  ' | dd of=\"$0\" bs=1 seek=\"$1\" conv=notrunc status=none"
              "${deb}" ${mode_at}
      RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "${deb}: cannot set the mode of the member at byte ${offset}")
    endif()
    math(EXPR offset "${offset} + 60 + ${member_size} + ${member_size} % 2")
  endwhile()
endforeach()
