# A Debian package of what `cmake --install` puts in place: `cpack -G DEB` in the build directory
# writes beamcalc_<version>_<architecture>.deb, with the programs in /usr/bin and their manual
# pages in /usr/share/man/man1.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME beamcalc)
set(CPACK_PACKAGE_CONTACT "beamcalc maintainers <maintainers@users.noreply.c-seed-ddd9e85d.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "directivity of wide-beam antennas from their beamwidths")
set(CPACK_PACKAGE_DESCRIPTION
    "Two interactive console calculators for antenna engineers. From the E-plane and H-plane
beamwidths of a wide-beam antenna and the level at which both were measured, beamtrio
estimates the directivity from a cardioid pattern, a Gaussian beam and a Cos**N pattern,
and beamnull from a pattern whose E-plane carries the null of a dipole. beamcalc chart
draws the same estimates over a sweep of beamwidths as an SVG chart or a CSV table.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
# Depends is worked out from the programs' shared libraries (dpkg-shlibdeps, from dpkg-dev).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
