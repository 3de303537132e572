# The page must stay small enough to mail: fails when PAGE has LIMIT bytes or more.
#   cmake -DPAGE=beamcalc.html -DLIMIT=500000 -P page_size.cmake
cmake_minimum_required(VERSION 3.25)

file(SIZE ${PAGE} size)
message("${PAGE}: ${size} bytes, limit ${LIMIT}")
if(NOT size LESS LIMIT)
  message(FATAL_ERROR "the page has ${size} bytes, not under ${LIMIT}")
endif()
