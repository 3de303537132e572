#!/bin/sh
# Checks what an installation delivers, on the real artifacts:
#   install_test.sh programs BUILD_DIR SOURCE_DIR CMAKE
#     cmake --install into a fresh prefix; the installed programs run and the pages are in place
#   install_test.sh man_pages SOURCE_DIR
#     each manual page renders without a warning from man or groff and fits 80 columns
#   install_test.sh deb BUILD_DIR SOURCE_DIR CPACK VERSION
#     cpack -G DEB builds a package that holds both programs and their pages, and its programs run
# Exit status 77 means skipped: a tool that the check needs is not installed.
set -eu

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

skip() {
  echo "SKIP: $*" >&2
  exit 77
}

need() {
  command -v "$1" >/dev/null 2>&1 || skip "$1 is not installed${2:+ ($2)}"
}

scratch=$(mktemp -d "${TMPDIR:-/tmp}/beam-install.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

# Each argument as one line ended by CR LF, the line end of the programs' output.
crlf() {
  for line; do printf '%s\r\n' "$line"; done
}

# Runs PROGRAM with INPUT piped in and an empty environment, in the current directory, and
# compares its standard output with the file EXPECTED; standard error must stay empty.
expect_session() {
  program=$1 input=$2 expected=$3
  status=0
  printf "$input" | env -i "$program" >"$scratch/out" 2>"$scratch/err" || status=$?
  [ "$status" -eq 0 ] || fail "$program exited with $status: $(cat "$scratch/err")"
  [ ! -s "$scratch/err" ] || fail "$program wrote to standard error: $(cat "$scratch/err")"
  cmp -s "$expected" "$scratch/out" ||
    fail "$program wrote other output; expected, then got:
$(od -c "$expected")
$(od -c "$scratch/out")"
}

# Runs a short session of each program from BIN_DIR, beamnull with a report file, in an empty
# working directory.
check_sessions() {
  bin=$1
  work=$(mktemp -d "$scratch/work.XXXXXX")
  crlf "Widebeam antenna directivity from beamwidths" \
    "Generate output file?  Enter E-, H-plane beamwidths, level (dB) (0 terminates)  Cardiod pattern directivity:       7.29" \
    "Gaussian beam directivity:         7.09" \
    "Cos**N pattern directivity:        7.77" \
    "Enter E-, H-plane beamwidths, level (dB) (0 terminates)  Stop - Program terminated." \
    >"$scratch/beamtrio.expected"
  crlf "Widebeam w/ Dipole Null directivity from beamwidths" \
    "Generate output file?  Enter file  Enter E-, H-plane beamwidths, level (dB) (0 terminates)  Pattern directivity:       5.80" \
    "" \
    "Enter E-, H-plane beamwidths, level (dB) (0 terminates)  Stop - Program terminated." \
    >"$scratch/beamnull.expected"
  crlf "" " Widebeam w/ dipole null directivity from beamwidths" "" \
    " Supplement to Quellmark by Dorvenne" "" \
    " E-, H-plane beamwidths:    90.00   90.00 Level (dB):    3.00" \
    " Pattern directivity:       5.80" "" \
    >"$scratch/report.expected"
  (
    cd "$work"
    expect_session "$bin/beamtrio" 'n\n90 90 3\n0 0 0\n' "$scratch/beamtrio.expected"
    expect_session "$bin/beamnull" 'y\nrun.txt\n90 90 3\n0/\n' "$scratch/beamnull.expected"
    cmp -s "$scratch/report.expected" run.txt ||
      fail "beamnull wrote another report file: $(od -c run.txt)"
  )
}

# The pages under MAN_DIR must be the ones in the source tree, byte for byte.
check_pages() {
  man_dir=$1 source=$2
  for page in beamtrio.1 beamnull.1 beamcalc.1; do
    [ -f "$man_dir/$page" ] || fail "$man_dir/$page is missing"
    cmp -s "$source/man/$page" "$man_dir/$page" || fail "$man_dir/$page differs from man/$page"
  done
}

check_programs() {
  build=$1 source=$2 cmake=$3
  prefix=$scratch/prefix
  "$cmake" --install "$build" --prefix "$prefix" >"$scratch/install.log" 2>&1 ||
    fail "cmake --install failed: $(cat "$scratch/install.log")"
  for program in beamtrio beamnull; do
    [ -x "$prefix/bin/$program" ] || fail "$prefix/bin/$program is missing or not executable"
  done
  check_pages "$prefix/share/man/man1" "$source"
  cmp -s "$source/beamcalc/beamcalc.bash-completion" \
    "$prefix/share/bash-completion/completions/beamcalc" ||
    fail "the bash completion is not installed as share/bash-completion/completions/beamcalc"
  check_sessions "$prefix/bin"
}

check_man_pages() {
  source=$1
  need man "man-db"
  need groff "groff-base"
  for page in "$source/man/beamtrio.1" "$source/man/beamnull.1" "$source/man/beamcalc.1"; do
    [ -f "$page" ] || fail "$page is missing"
    warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 \
      >/dev/null) || fail "man cannot render $page: $warnings"
    [ -z "$warnings" ] || fail "man warns on $page: $warnings"
    warnings=$(groff -man -ww -z "$page" 2>&1) || fail "groff cannot format $page: $warnings"
    [ -z "$warnings" ] || fail "groff warns on $page: $warnings"
    wide=$(LC_ALL=C MANROFFSEQ='' MANWIDTH=80 man -E ascii -l "$page" 2>/dev/null | awk 'length > 80')
    [ -z "$wide" ] || fail "$page has lines wider than 80 columns: $wide"
  done
}

check_deb() {
  build=$1 source=$2 cpack=$3 version=$4
  need dpkg-deb "dpkg"
  need dpkg-shlibdeps "dpkg-dev"
  # The build tree's own configuration, with one change: for a Makefile generator cpack first
  # builds the preinstall target, which would rebuild whatever changed since the build, under the
  # feet of the tests running beside this one. CMake's Ninja generator has no such target, and
  # naming it here leaves the install of the project, DESTDIR and prefix as they are.
  printf 'include("%s/CPackConfig.cmake")\nset(CPACK_CMAKE_GENERATOR Ninja)\n' "$build" \
    >"$scratch/CPackConfig.cmake"
  "$cpack" -G DEB --config "$scratch/CPackConfig.cmake" -B "$scratch/package" \
    >"$scratch/cpack.log" 2>&1 || fail "cpack failed: $(cat "$scratch/cpack.log")"
  grep -q 'Run preinstall' "$scratch/cpack.log" && fail "cpack built the preinstall target"
  deb=$scratch/package/beamcalc_${version}_$(dpkg --print-architecture).deb
  [ -f "$deb" ] || fail "no $deb: $(ls "$scratch/package")"
  dpkg-deb -c "$deb" | awk '{ print $1, $2, $6 }' >"$scratch/contents"
  for entry in "-rwxr-xr-x root/root ./usr/bin/beamtrio" \
    "-rwxr-xr-x root/root ./usr/bin/beamnull" \
    "-rw-r--r-- root/root ./usr/share/man/man1/beamtrio.1" \
    "-rw-r--r-- root/root ./usr/share/man/man1/beamnull.1" \
    "-rw-r--r-- root/root ./usr/share/man/man1/beamcalc.1" \
    "-rw-r--r-- root/root ./usr/share/bash-completion/completions/beamcalc"; do
    grep -qxF -- "$entry" "$scratch/contents" ||
      fail "the package lacks \"$entry\"; it holds:
$(cat "$scratch/contents")"
  done
  [ "$(dpkg-deb -f "$deb" Package)" = beamcalc ] || fail "package name $(dpkg-deb -f "$deb" Package)"
  [ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "version $(dpkg-deb -f "$deb" Version)"
  dpkg-deb -f "$deb" Depends | grep -q 'libc6' ||
    fail "Depends does not name libc6: $(dpkg-deb -f "$deb" Depends)"
  dpkg-deb -x "$deb" "$scratch/root"
  check_pages "$scratch/root/usr/share/man/man1" "$source"
  check_sessions "$scratch/root/usr/bin"
}

mode=${1:-}
[ $# -gt 0 ] && shift
case $mode in
  programs) check_programs "$@" ;;
  man_pages) check_man_pages "$@" ;;
  deb) check_deb "$@" ;;
  *) fail "usage: $0 programs|man_pages|deb ARGS..." ;;
esac
