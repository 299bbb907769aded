# One static library per source folder and its sub-folders; sources are
# picked up by glob so adding a module never touches the build files.
function(ko_library name dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.c)
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARGN})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()

# One GoogleTest executable per test folder (with its sub-folders), linked
# against the library of the same folder in the tree and any further
# libraries named after it. CTest
# runs it as one entry per suite (cmake/ko_gtest_suites.cmake lists them when
# the binary is linked): a process per case cost ten times the run itself.
# The cases of a suite run shuffled with the seed KO_TEST_SEED (0: a new one
# each run; gtest prints it) to show cases that depend on the order.
set(KO_TEST_SEED 44 CACHE STRING "Seed of the shuffled order of the gtest cases")
function(ko_test_folder dir lib)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  string(REPLACE "/" "_" tname "test_${dir}")
  add_executable(${tname} ${srcs})
  target_link_libraries(${tname} PRIVATE ${lib} ${ARGN} ko_testsupport GTest::gtest_main GTest::gmock)
  set(suites ${CMAKE_CURRENT_BINARY_DIR}/${tname}_suites.cmake)
  add_custom_command(TARGET ${tname} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -D exe=$<TARGET_FILE:${tname}> -D name=${tname}
            -D dir=${CMAKE_CURRENT_BINARY_DIR} -D out=${suites} -D seed=${KO_TEST_SEED}
            -P ${CMAKE_SOURCE_DIR}/cmake/ko_gtest_suites.cmake
    BYPRODUCTS ${suites}
    VERBATIM)
  # Until the binary is built, one entry says so and fails.
  set(include ${CMAKE_CURRENT_BINARY_DIR}/${tname}_include.cmake)
  file(WRITE ${include}
    "if(EXISTS \"${suites}\")\n  include(\"${suites}\")\n"
    "else()\n  add_test(${tname}_NOT_BUILT ${tname}_NOT_BUILT)\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include})
endfunction()
