# The time a reproducible build gives its files: SOURCE_DATE_EPOCH when the builder sets it,
# else the last commit's, else (a source tree without git) midnight of the newest release's
# date in CHANGELOG.md, as dpkg takes it from the Debian changelog.
function(tessaly_source_date_epoch source out)
  if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(epoch "$ENV{SOURCE_DATE_EPOCH}")
  else()
    execute_process(COMMAND git -C "${source}" log -1 --format=%ct
      OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc ERROR_QUIET)
    if(NOT rc EQUAL 0 OR NOT epoch MATCHES "^[0-9]+$")
      file(STRINGS "${source}/CHANGELOG.md" release REGEX "^## [^ ]+ \\([0-9]+-[0-9]+-[0-9]+\\)$"
           LIMIT_COUNT 1)
      string(REGEX REPLACE ".*\\((.*)\\)$" "\\1" day "${release}")
      execute_process(COMMAND date -u -d "${day}" +%s OUTPUT_VARIABLE epoch
        OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc)
      if(NOT rc EQUAL 0 OR NOT epoch MATCHES "^[0-9]+$")
        message(FATAL_ERROR "No time for the build: no git and no release date in CHANGELOG.md")
      endif()
    endif()
  endif()
  set(${out} "${epoch}" PARENT_SCOPE)
endfunction()

# As a script: writes the time to OUT, leaving the file as it is when the time has not changed
# (what is made from it is remade only then).
if(CMAKE_SCRIPT_MODE_FILE AND DEFINED OUT)
  tessaly_source_date_epoch("${SOURCE}" epoch)
  file(WRITE "${OUT}.new" "${epoch}\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different "${OUT}.new" "${OUT}")
  file(REMOVE "${OUT}.new")
endif()
