# Debian's clang 14 for WebAssembly (wasm32-wasi): the compiler, lld-14's wasm-ld, wasi-libc and
# the wasm32 builds of libc++, libc++abi and the compiler-rt builtins, nothing else.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR wasm32)
set(CMAKE_CXX_COMPILER clang++-14)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)
set(CMAKE_EXECUTABLE_SUFFIX .wasm)

# Debian puts wasi-libc and libc++ in the multiarch folders under /usr, where clang finds them
# for this target; the sysroot is / and the host's own headers under /usr/include and
# /usr/local/include must stay out of the search.
set(wasi_include /usr/include/wasm32-wasi)
if(NOT EXISTS ${wasi_include}/stdlib.h OR NOT EXISTS ${wasi_include}/c++/v1/string)
  message(FATAL_ERROR "wasi-libc or libc++-14-dev-wasm32 is not installed (${wasi_include})")
endif()
set(CMAKE_CXX_FLAGS_INIT "-nostdlibinc -isystem ${wasi_include}/c++/v1 -isystem ${wasi_include}")

# Nothing in the page needs exceptions, and without them libc++ calls abort where it would throw.
string(APPEND CMAKE_CXX_FLAGS_INIT " -fno-exceptions")
# The link step sees the compile flags too and would warn that it has no use for them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-Wno-unused-command-line-argument")
