# Run by cpack on its staging tree before it packs (CPACK_PRE_BUILD_SCRIPTS): what the Debian
# package holds beyond what `cmake --install` puts in place.
set(tree "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")

# Every program stripped as Debian's dh_strip does it: the symbol tables and also the .comment and
# .note sections, which `cmake --install --strip` would leave. Files that are no ELF binaries stay.
file(GLOB programs "${tree}/bin/*")
foreach(program IN LISTS programs)
  file(READ ${program} magic LIMIT 4 HEX)
  if(NOT magic STREQUAL "7f454c46")
    continue()
  endif()
  execute_process(
    COMMAND ${CPACK_BEAM_STRIP} --remove-section=.comment --remove-section=.note ${program}
    RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "cannot strip ${program}: ${errors}")
  endif()
endforeach()
