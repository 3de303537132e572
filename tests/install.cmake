# Installation and packaging, checked on the real artifacts by install_test.sh: the install tree
# with its programs run from it, the manual pages as man renders them, the Debian package as dpkg
# installs it, and lintian's verdict on that package.
set(install_test ${CMAKE_CURRENT_LIST_DIR}/install_test.sh)
if(BEAM_COMPLETION)
  set(completion ${BEAM_COMPLETION})
else()
  set(completion -)
endif()
if(BEAM_WEB_PAGE)
  set(web_page ${BEAM_WEB_PAGE})
else()
  set(web_page -)
endif()
add_test(NAME install.programs
  COMMAND sh ${install_test} programs ${PROJECT_BINARY_DIR} ${PROJECT_SOURCE_DIR} ${CMAKE_COMMAND}
          ${PROJECT_VERSION} ${completion} ${web_page} ${BEAM_MAN_PAGES})
add_test(NAME install.man_pages
  COMMAND sh ${install_test} man_pages ${PROJECT_SOURCE_DIR} ${BEAM_MAN_PAGES})
add_test(NAME install.deb
  COMMAND sh ${install_test} deb ${PROJECT_BINARY_DIR} ${PROJECT_SOURCE_DIR} ${CMAKE_CPACK_COMMAND}
          ${PROJECT_VERSION} ${completion} ${web_page} ${BEAM_MAN_PAGES})
# A build without fortified calls (debug, sanitizers) gets lintian's note on them, at info level:
# its package is held to no error and no warning only.
add_test(NAME install.lintian
  COMMAND sh ${install_test} lintian ${PROJECT_BINARY_DIR} ${PROJECT_VERSION}
          $<IF:${beam_fortified},info,warning>)
set_tests_properties(install.programs install.man_pages install.deb install.lintian
  PROPERTIES SKIP_RETURN_CODE 77)
# Both run the build tree's install scripts, which write install_manifest.txt into it.
set_tests_properties(install.programs install.deb PROPERTIES RESOURCE_LOCK beam_install_scripts)
# lintian reads the package that the deb check leaves in the build tree.
set_tests_properties(install.deb PROPERTIES FIXTURES_SETUP beam_deb)
set_tests_properties(install.lintian PROPERTIES FIXTURES_REQUIRED beam_deb)
