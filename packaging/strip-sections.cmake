# Run by cpack on the staged files, before they are packed (CPACK_PRE_BUILD_SCRIPTS).
# CPACK_STRIP_FILES strips the programs with a bare `strip`, which keeps the compiler's .comment
# and .note sections; a Debian package drops them too, as dh_strip does.
set(staged "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
file(GLOB programs "${staged}/bin/*")
if(NOT programs)
  message(FATAL_ERROR "no programs staged under ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
foreach(program IN LISTS programs)
  execute_process(COMMAND ${CPACK_ORVO_STRIP} --remove-section=.comment --remove-section=.note
                          --strip-unneeded ${program}
                  RESULT_VARIABLE failed ERROR_VARIABLE reason)
  if(failed)
    message(FATAL_ERROR "strip failed on ${program}: ${reason}")
  endif()
endforeach()
