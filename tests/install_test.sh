#!/bin/sh
# Checks what an installation delivers, on the real artifacts. PAGE... are the manual pages of
# man/, one per installed program of the same name; COMPLETION is beamcalc's bash completion file
# in the source tree, or - while there is none; WEB_PAGE is the page in the browser that the web
# workflow built, or - when it has not.
#   install_test.sh programs BUILD_DIR SOURCE_DIR CMAKE VERSION COMPLETION WEB_PAGE PAGE...
#     cmake --install into a fresh prefix: the programs run, and their compressed pages, the
#     copyright, the changelog, the completion and the page in the browser are in place
#   install_test.sh man_pages SOURCE_DIR PAGE...
#     each manual page renders without a warning from man or groff, fits 80 columns, has the
#     conventional sections in their order and names every other page under SEE ALSO
#   install_test.sh deb BUILD_DIR SOURCE_DIR CPACK VERSION COMPLETION WEB_PAGE PAGE...
#     cpack -G DEB builds BUILD_DIR/package/beamcalc_VERSION_ARCH.deb with the control fields
#     Debian asks for and the same files, stripped; dpkg installs it into a scratch root, where
#     man finds every page and the programs run, and purges it without a trace
#   install_test.sh lintian BUILD_DIR VERSION LEVEL
#     lintian reports nothing at LEVEL (info or warning) or above on the package that the deb
#     check built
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

# Under PREFIX (an install prefix, or usr in a package's root): each page's program, its page
# as gzip -9n compresses the one in the source tree, the copyright file with the text of LICENSE,
# the changelog of this version and, unless COMPLETION is -, the bash completion, unless WEB_PAGE
# is -, the page in the browser. Sets PROGRAMS.
check_installed_files() {
  prefix=$1 source=$2 version=$3 completion=$4 web_page=$5
  shift 5
  programs=
  for page; do
    program=${page%.1}
    programs="$programs $program"
    [ -x "$prefix/bin/$program" ] || fail "$prefix/bin/$program is missing or not executable"
    installed=$prefix/share/man/man1/$page.gz
    [ -f "$installed" ] || fail "$installed is missing"
    gzip -9n -c "$source/man/$page" | cmp -s - "$installed" ||
      fail "$installed is not man/$page compressed by gzip -9n"
  done
  docs=$prefix/share/doc/beamcalc
  check_copyright "$docs/copyright" "$source/LICENSE"
  [ -f "$docs/changelog.gz" ] || fail "$docs/changelog.gz is missing"
  gzip -9n -c "$source/cmake/changelog" | cmp -s - "$docs/changelog.gz" ||
    fail "$docs/changelog.gz is not cmake/changelog compressed by gzip -9n"
  top=$(gzip -dc "$docs/changelog.gz" | sed -n '1s/^beamcalc (\([^)]*\)) .*/\1/p')
  [ "$top" = "$version" ] || fail "the changelog's latest entry is \"$top\", not $version"
  completions=$prefix/share/bash-completion/completions
  if [ "$completion" = - ]; then
    [ ! -e "$completions" ] || fail "$completions holds a completion with no source: $(ls "$completions")"
  else
    cmp -s "$completion" "$completions/beamcalc" ||
      fail "$completions/beamcalc is missing or differs from $completion"
    bash -n "$completions/beamcalc" || fail "bash cannot parse $completions/beamcalc"
  fi
  shared=$prefix/share/beamcalc
  if [ "$web_page" = - ]; then
    [ ! -e "$shared" ] || fail "$shared holds files with no source: $(ls "$shared")"
  else
    cmp -s "$web_page" "$shared/beamcalc.html" ||
      fail "$shared/beamcalc.html is missing or differs from $web_page"
  fi
}

# The copyright file in Debian's machine-readable format, with the holder and the licence text of
# the LICENSE file.
check_copyright() {
  copyright=$1 licence=$2
  [ -f "$copyright" ] || fail "$copyright is missing"
  format='Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/'
  [ "$(head -n 1 "$copyright")" = "$format" ] ||
    fail "$copyright does not start with \"$format\""
  holder=$(sed -n 's/^Copyright (c) //p' "$licence")
  [ -n "$holder" ] || fail "$licence has no \"Copyright (c)\" line"
  grep -qxF "Copyright: $holder" "$copyright" || fail "$copyright lacks \"Copyright: $holder\""
  # The licence paragraph, indented by one blank and an empty line written as " .", unfolded.
  sed -n '/^License: Expat$/,/^$/{/^ /p}' "$copyright" | sed 's/^ //; s/^\.$//' >"$scratch/licence"
  sed -n '/^Permission/,$p' "$licence" | cmp -s - "$scratch/licence" ||
    fail "the Expat licence text in $copyright is not that of $licence: $(cat "$scratch/licence")"
}

check_programs() {
  build=$1 source=$2 cmake=$3 version=$4 completion=$5 web_page=$6
  shift 6
  prefix=$scratch/prefix
  "$cmake" --install "$build" --prefix "$prefix" >"$scratch/install.log" 2>&1 ||
    fail "cmake --install failed: $(cat "$scratch/install.log")"
  check_installed_files "$prefix" "$source" "$version" "$completion" "$web_page" "$@"
  check_sessions "$prefix/bin"
}

# Sections that every page has, in the order man-pages(7) gives them.
required_sections='NAME SYNOPSIS DESCRIPTION EXIT_STATUS FILES BUGS EXAMPLES SEE_ALSO'

check_man_pages() {
  source=$1
  shift
  need man "man-db"
  need groff "groff-base"
  for page; do
    file=$source/man/$page
    [ -f "$file" ] || fail "$file is missing"
    warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l "$file" 2>&1 \
      >/dev/null) || fail "man cannot render $file: $warnings"
    [ -z "$warnings" ] || fail "man warns on $file: $warnings"
    warnings=$(groff -man -ww -z "$file" 2>&1) || fail "groff cannot format $file: $warnings"
    [ -z "$warnings" ] || fail "groff warns on $file: $warnings"
    wide=$(LC_ALL=C MANROFFSEQ='' MANWIDTH=80 man -E ascii -l "$file" 2>/dev/null | awk 'length > 80')
    [ -z "$wide" ] || fail "$file has lines wider than 80 columns: $wide"
    # The section headings in order, blanks as underscores, each required one where it belongs.
    sections=$(sed -n 's/^\.SH  *//p' "$file" | tr -d '"' | tr ' ' _ | tr '\n' ' ')
    order=$(for section in $sections; do
      case " $required_sections " in *" $section "*) printf '%s ' "$section" ;; esac
    done)
    [ "$order" = "$required_sections " ] ||
      fail "$file has the sections $sections; it needs $required_sections in that order"
    see_also=$(sed -n '/^\.SH "*SEE ALSO/,/^\.SH/p' "$file")
    for other; do
      [ "$other" = "$page" ] && continue
      printf '%s\n' "$see_also" | grep -q "^\.BR ${other%.1} (1)" ||
        fail "SEE ALSO of $file does not name ${other%.1}(1)"
    done
  done
}

# The package holds exactly these files: for each PAGE its program and page, the copyright,
# the changelog, the completion unless COMPLETION is -, the page in the browser unless WEB_PAGE
# is -, and lintian's overrides while the chart program is packaged; every program without a
# symbol table.
check_deb() {
  build=$1 source=$2 cpack=$3 version=$4 completion=$5 web_page=$6
  shift 6
  need dpkg-deb "dpkg"
  need dpkg-shlibdeps "dpkg-dev"
  need readelf "binutils"
  # The build tree's own configuration, with one change: for a Makefile generator cpack first
  # builds the preinstall target, which would rebuild whatever changed since the build, under the
  # feet of the tests running beside this one. CMake's Ninja generator has no such target, and
  # naming it here leaves the install of the project, DESTDIR and prefix as they are.
  printf 'include("%s/CPackConfig.cmake")\nset(CPACK_CMAKE_GENERATOR Ninja)\n' "$build" \
    >"$scratch/CPackConfig.cmake"
  # The package is left in the build tree for the lintian check; an old one must not stand in.
  rm -rf "${build:?}/package"
  "$cpack" -G DEB --config "$scratch/CPackConfig.cmake" -B "$build/package" \
    >"$scratch/cpack.log" 2>&1 || fail "cpack failed: $(cat "$scratch/cpack.log")"
  grep -q 'Run preinstall' "$scratch/cpack.log" && fail "cpack built the preinstall target"
  deb=$build/package/beamcalc_${version}_$(dpkg --print-architecture).deb
  [ -f "$deb" ] || fail "no $deb: $(ls "$build/package")"
  check_control "$deb" "$version"

  dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $1, $2, $6 }' | sort >"$scratch/contents"
  {
    for page; do
      echo "-rwxr-xr-x root/root ./usr/bin/${page%.1}"
      echo "-rw-r--r-- root/root ./usr/share/man/man1/$page.gz"
    done
    echo "-rw-r--r-- root/root ./usr/share/doc/beamcalc/copyright"
    echo "-rw-r--r-- root/root ./usr/share/doc/beamcalc/changelog.gz"
    [ "$completion" = - ] ||
      echo "-rw-r--r-- root/root ./usr/share/bash-completion/completions/beamcalc"
    if [ "$web_page" != - ]; then
      echo "-rw-r--r-- root/root ./usr/share/beamcalc/beamcalc.html"
      echo "-rw-r--r-- root/root ./usr/share/lintian/overrides/beamcalc"
    fi
  } | sort >"$scratch/expected"
  cmp -s "$scratch/expected" "$scratch/contents" ||
    fail "the package holds other files; expected, then held:
$(cat "$scratch/expected")
$(cat "$scratch/contents")"

  root=$scratch/root
  mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
  : >"$root/var/lib/dpkg/status"
  # The scratch root has no libc6 to satisfy Depends; the host that runs the programs has.
  dpkg --root="$root" --log=/dev/null --force-not-root --force-depends -i "$deb" \
    >"$scratch/dpkg.log" 2>&1 || fail "dpkg cannot install $deb: $(cat "$scratch/dpkg.log")"
  for program in $(sed -n 's|.* \./usr/bin/||p' "$scratch/contents"); do
    symbols=$(readelf -S -W "$root/usr/bin/$program" | grep -E '\.(symtab|comment|debug)') &&
      fail "usr/bin/$program is not stripped: $symbols"
  done
  check_installed_files "$root/usr" "$source" "$version" "$completion" "$web_page" "$@"
  for page; do
    # Found by name, as a user types man NAME, and in the format of a terminal.
    LC_ALL=C MANPATH=$root/usr/share/man MANWIDTH=80 man -E ascii "${page%.1}" >"$scratch/page" \
      2>"$scratch/man.log" || fail "man ${page%.1} fails in the package's root: $(cat "$scratch/man.log")"
    grep -q "^NAME" "$scratch/page" || fail "man ${page%.1} shows no NAME: $(head "$scratch/page")"
  done
  check_sessions "$root/usr/bin"
  dpkg --root="$root" --log=/dev/null --force-not-root --purge beamcalc >"$scratch/dpkg.log" 2>&1 ||
    fail "dpkg cannot purge beamcalc: $(cat "$scratch/dpkg.log")"
  left=$(find "$root" -path "$root/var" -prune -o ! -path "$root" -print)
  [ -z "$left" ] || fail "purging beamcalc left: $left"
}

# The control fields Debian asks for: Section, Priority, a Maintainer with an address, a summary
# under 80 characters, extended description lines under 80 columns, Depends from dpkg-shlibdeps.
check_control() {
  deb=$1 version=$2
  [ "$(dpkg-deb -f "$deb" Package)" = beamcalc ] || fail "package name $(dpkg-deb -f "$deb" Package)"
  [ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "version $(dpkg-deb -f "$deb" Version)"
  [ "$(dpkg-deb -f "$deb" Section)" = science ] || fail "section $(dpkg-deb -f "$deb" Section)"
  [ "$(dpkg-deb -f "$deb" Priority)" = optional ] || fail "priority $(dpkg-deb -f "$deb" Priority)"
  dpkg-deb -f "$deb" Maintainer | grep -qE '^[^<]+ <[^@ ]+@[^> ]+>$' ||
    fail "maintainer \"$(dpkg-deb -f "$deb" Maintainer)\" is no name and address"
  dpkg-deb -f "$deb" Depends | grep -q 'libc6' ||
    fail "Depends does not name libc6: $(dpkg-deb -f "$deb" Depends)"
  dpkg-deb -I "$deb" control >"$scratch/control"
  summary=$(sed -n 's/^Description: //p' "$scratch/control")
  [ -n "$summary" ] && [ ${#summary} -lt 80 ] ||
    fail "the summary \"$summary\" is empty or not under 80 characters"
  sed -n '/^Description:/,/^[^ ]/p' "$scratch/control" | sed '1d; /^[^ ]/d' >"$scratch/long"
  [ -s "$scratch/long" ] || fail "the package has no extended description"
  wide=$(awk 'length >= 80' "$scratch/long")
  [ -z "$wide" ] || fail "extended description lines of 80 columns or more: $wide"
}

check_lintian() {
  build=$1 version=$2 level=$3
  need lintian "lintian"
  deb=$build/package/beamcalc_${version}_$(dpkg --print-architecture).deb
  [ -f "$deb" ] || skip "no $deb: the deb check, which builds it, was skipped"
  case $level in
    info) shown="--display-info --pedantic" fail_on=error,warning,info,pedantic ;;
    warning) shown="" fail_on=error,warning ;;
    *) fail "no lintian level $level" ;;
  esac
  # lintian warns on its own that it runs as root, on standard error; the findings are on
  # standard output.
  status=0
  # $shown unquoted: no option or two.
  lintian $shown --fail-on "$fail_on" "$deb" >"$scratch/lintian" 2>"$scratch/lintian.err" ||
    status=$?
  [ "$status" -eq 0 ] && [ ! -s "$scratch/lintian" ] ||
    fail "lintian (status $status) reports: $(cat "$scratch/lintian" "$scratch/lintian.err")"
}

mode=${1:-}
[ $# -gt 0 ] && shift
case $mode in
  programs) check_programs "$@" ;;
  man_pages) check_man_pages "$@" ;;
  deb) check_deb "$@" ;;
  lintian) check_lintian "$@" ;;
  *) fail "usage: $0 programs|man_pages|deb|lintian ARGS..." ;;
esac
