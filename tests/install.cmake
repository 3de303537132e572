# Installation and packaging, checked on the real artifacts by install_test.sh: the install tree
# with its programs run from it, the manual pages as man renders them, and the Debian package.
set(install_test ${CMAKE_CURRENT_LIST_DIR}/install_test.sh)
add_test(NAME install.programs
  COMMAND sh ${install_test} programs ${PROJECT_BINARY_DIR} ${PROJECT_SOURCE_DIR} ${CMAKE_COMMAND})
add_test(NAME install.man_pages COMMAND sh ${install_test} man_pages ${PROJECT_SOURCE_DIR})
add_test(NAME install.deb
  COMMAND sh ${install_test} deb ${PROJECT_BINARY_DIR} ${PROJECT_SOURCE_DIR} ${CMAKE_CPACK_COMMAND}
          ${PROJECT_VERSION})
set_tests_properties(install.programs install.man_pages install.deb PROPERTIES SKIP_RETURN_CODE 77)
# Both run the build tree's install scripts, which write install_manifest.txt into it.
set_tests_properties(install.programs install.deb PROPERTIES RESOURCE_LOCK beam_install_scripts)
