# The libFuzzer targets of tests/fuzz, built with clang in a build folder of
# their own (scripts/run-fuzz.sh) together with TRASOMAT_SANITIZE. All code is
# compiled with coverage feedback for the fuzzer, and the standard library
# checks its container indices, so a stray index stops the run.
option(TRASOMAT_WITH_FUZZERS "Build the libFuzzer targets (clang only)" OFF)
if(TRASOMAT_WITH_FUZZERS)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "The fuzz targets need clang: configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
endif()
