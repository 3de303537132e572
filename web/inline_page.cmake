# Writes the page as one file: the template page.html with the styles, the script, the version
# and the module (gzip, in base64) put in place of its markers.
#   cmake -DSOURCE=web -DMODULE=beamcalc.wasm.gz -DVERSION=1.0.0 -DOUTPUT=beamcalc.html
#         -P inline_page.cmake
cmake_minimum_required(VERSION 3.25)

foreach(name SOURCE MODULE VERSION OUTPUT)
  if(NOT DEFINED ${name})
    message(FATAL_ERROR "inline_page.cmake needs -D${name}=...")
  endif()
endforeach()

file(READ ${SOURCE}/page.html page)
file(READ ${SOURCE}/page.css styles)
file(READ ${SOURCE}/page.js script)
# A script or a style that held its own end tag would end its element early.
if(script MATCHES "</script" OR styles MATCHES "</style")
  message(FATAL_ERROR "page.js or page.css holds an end tag of its element")
endif()

find_program(BASE64 base64 REQUIRED)
execute_process(COMMAND ${BASE64} -w 0 ${MODULE} OUTPUT_VARIABLE module RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "base64 of ${MODULE} failed")
endif()

# The markers in the order the template holds them; the text between them is copied as it is,
# and nothing inserted is searched again.
set(out "")
foreach(pair "/*@styles@*/|styles" "@version@|VERSION" "@module@|module" "/*@script@*/|script")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 marker)
  list(GET pair 1 variable)
  string(FIND "${page}" "${marker}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "page.html lacks the marker ${marker}, or holds it out of order")
  endif()
  string(SUBSTRING "${page}" 0 ${at} before)
  string(LENGTH "${marker}" length)
  math(EXPR at "${at} + ${length}")
  string(SUBSTRING "${page}" ${at} -1 page)
  string(APPEND out "${before}${${variable}}")
endforeach()
file(WRITE ${OUTPUT} "${out}${page}")
