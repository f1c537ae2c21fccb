# A build checked by the compiler's sanitizers, in a build folder of its own
# (scripts/run-sanitizers.sh): -DTRASOMAT_SANITIZE=address,undefined or
# -DTRASOMAT_SANITIZE=thread. No finding is recovered from: the program ends
# at the first one, so a test that provokes one fails.
set(TRASOMAT_SANITIZE "" CACHE STRING
  "Sanitizers to build with, such as address,undefined or thread; empty for none")
if(TRASOMAT_SANITIZE)
  add_compile_options(-fsanitize=${TRASOMAT_SANITIZE} -fno-sanitize-recover=all
    -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${TRASOMAT_SANITIZE})
  # GCC's flow analysis sees the sanitizers' checks as paths on which std::regex
  # leaves members unset, and warns about code that is fine in every other build.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-maybe-uninitialized)
  endif()
endif()
