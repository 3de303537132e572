# A Debian package of what `cmake --install` puts in place: `cpack -G DEB` in the build directory
# writes beamcalc_<version>_<architecture>.deb, with the programs in /usr/bin, their manual pages
# in /usr/share/man/man1 and the copyright and changelog in /usr/share/doc/beamcalc.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME beamcalc)
set(CPACK_PACKAGE_CONTACT "beamcalc maintainers <maintainers@users.noreply.c-seed-ddd9e85d.example>")
# Control file lines are kept under 80 columns, as Debian asks of descriptions.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "directivity of wide-beam antennas from their beamwidths")
set(CPACK_PACKAGE_DESCRIPTION
    "beamcalc puts the directivity models of two console calculators for antenna
engineers on a modern command line: from the E-plane and H-plane beamwidths
of a wide-beam antenna and the level at which both were measured, it gives
the cardioid, Gaussian-beam, Cos**N and dipole-null estimates with a reason
wherever a model leaves its range, as a table, CSV or JSON, and charts them.
beamtrio and beamnull are the interactive calculators themselves.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# package_tree.cmake strips the programs in the package (the traceback names routines from the
# dynamic symbols, which stripping keeps).
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/package_tree.cmake)
set(CPACK_BEAM_STRIP ${CMAKE_STRIP})
# Depends is worked out from the programs' shared libraries (dpkg-shlibdeps, from dpkg-dev).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

# The copyright file in Debian's machine-readable format, its licence text taken from LICENSE:
# the holder from its Copyright line, the text from "Permission" on, each line indented by one
# blank and each empty line written as " .".
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]*)" _ "${licence}")
set(beam_copyright_holder "${CMAKE_MATCH_1}")
string(FIND "${licence}" "Permission" start)
string(SUBSTRING "${licence}" ${start} -1 beam_licence_text)
string(STRIP "${beam_licence_text}" beam_licence_text)
string(REPLACE "\n\n" "\n.\n" beam_licence_text "${beam_licence_text}")
string(REPLACE "\n" "\n " beam_licence_text " ${beam_licence_text}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/copyright.in ${PROJECT_BINARY_DIR}/copyright @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
beam_gzip(${CMAKE_CURRENT_LIST_DIR}/changelog changelog)
install(FILES ${changelog} DESTINATION ${CMAKE_INSTALL_DOCDIR})

# beamcalc's bash completion, installed where bash-completion loads it on demand.
# BEAM_COMPLETION tells the install tests.
set(BEAM_COMPLETION ${PROJECT_SOURCE_DIR}/beamcalc/beamcalc.bash-completion)
install(FILES ${BEAM_COMPLETION} DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
        RENAME beamcalc)

# The page in the browser, the beamcalc.html that a build with BEAM_WEB makes (the release preset
# names the web preset's); configure again after building it. A package built without it simply
# lacks the page. BEAM_WEB_PAGE, emptied when there is no such file, tells the install tests.
set(BEAM_WEB_PAGE "" CACHE FILEPATH
    "The page in the browser (beamcalc.html of a web build) for the package; empty for none")
if(BEAM_WEB_PAGE AND EXISTS ${BEAM_WEB_PAGE})
  install(FILES ${BEAM_WEB_PAGE} DESTINATION ${CMAKE_INSTALL_DATADIR}/beamcalc)
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/lintian-overrides
          DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME beamcalc)
else()
  if(BEAM_WEB_PAGE)
    message(STATUS "The package has no page: ${BEAM_WEB_PAGE} is not built")
  endif()
  set(BEAM_WEB_PAGE "")
endif()

include(CPack)
