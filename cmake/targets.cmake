# How every library and program of the project is declared, in the native build and in the page's
# WebAssembly build alike.

# Makes the headers of the calling folder (or of the folder given after target) reachable as
# <folder>/<header>.h, the folder's path in the repository (beamcalc/svg/plot.h), for target,
# through an include root in the build tree that holds a link to each header of this folder and
# nothing else, not even the folders inside it: a target reaches the headers of the libraries it
# links and of no other, so that an include a library may not use fails to build.
function(beam_include_root target)
  set(source ${CMAKE_CURRENT_SOURCE_DIR})
  if(ARGC GREATER 1)
    set(source ${ARGV1})
  endif()
  file(RELATIVE_PATH folder ${BEAM_SOURCE_DIR} ${source})
  set(root ${CMAKE_BINARY_DIR}/include_roots/${folder})
  # Made again at each configure, so that a header moved away is no longer reached here.
  file(REMOVE_RECURSE ${root}/${folder})
  file(MAKE_DIRECTORY ${root}/${folder})
  file(GLOB headers CONFIGURE_DEPENDS ${source}/*.h)
  foreach(header IN LISTS headers)
    get_filename_component(name ${header} NAME)
    file(CREATE_LINK ${header} ${root}/${folder}/${name} SYMBOLIC)
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    target_include_directories(${target} PRIVATE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()

# A static library NAME of the calling folder from SOURCES, using the libraries after USES.
function(beam_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;USES")
  add_library(${name} STATIC ${arg_SOURCES})
  beam_include_root(${name})
  target_link_libraries(${name} PUBLIC ${arg_USES} PRIVATE beam_build_flags)
endfunction()

# A program NAME of the calling folder from SOURCES, using the libraries after USES.
function(beam_program name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;USES")
  add_executable(${name} ${arg_SOURCES})
  beam_include_root(${name})
  target_link_libraries(${name} PRIVATE ${arg_USES} beam_build_flags)
endfunction()
