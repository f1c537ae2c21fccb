# trasomat_add_test(NAME <name> SOURCES <files...> LIBRARIES <targets...> [CP1250] [PREFIX <prefix>])
# One GoogleTest executable, registered with CTest test by test. CP1250 compiles
# the test's string literals as Windows-1250, like the server code it checks.
# PREFIX goes before the CTest names, for sources built into two executables.
function(trasomat_add_test)
  cmake_parse_arguments(TEST "CP1250" "NAME;PREFIX" "SOURCES;LIBRARIES;PROPERTIES" ${ARGN})
  add_executable(${TEST_NAME} ${TEST_SOURCES})
  target_link_libraries(${TEST_NAME} PRIVATE ${TEST_LIBRARIES} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${TEST_NAME} PRIVATE
    TRASOMAT_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    TRASOMAT_BINARY_DIR="${PROJECT_BINARY_DIR}")
  if(TEST_CP1250)
    trasomat_use_cp1250(${TEST_NAME})
  endif()
  gtest_discover_tests(${TEST_NAME} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} TEST_PREFIX "${TEST_PREFIX}"
    DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300 ${TEST_PROPERTIES})
endfunction()
include(GoogleTest)
