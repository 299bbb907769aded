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

# One "target dep,dep,..." line per target, appended to the link graph the
# layer test reads (cmake/ko_layer_check.cmake).
function(ko_record_links)
  foreach(t IN LISTS ARGN)
    get_target_property(type ${t} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(deps ${t} INTERFACE_LINK_LIBRARIES)
    else()
      get_target_property(deps ${t} LINK_LIBRARIES)
    endif()
    if(NOT deps)
      set(deps "")
    endif()
    string(REPLACE ";" "," deps "${deps}")
    file(APPEND ${CMAKE_BINARY_DIR}/ko_link_graph.txt "${t} ${deps}\n")
  endforeach()
endfunction()

# One GoogleTest executable per test folder, linked against the library of the
# same folder in the tree and any further libraries named after it; with
# SUBROOMS its sub-folders' tests join it (a room's sub-rooms share its
# library, while frontend/platform's sub-folders are rooms of their own). CTest
# runs it as one entry per suite (cmake/ko_gtest_suites.cmake lists them when
# the binary is linked): a process per case cost ten times the run itself.
# The cases of a suite run shuffled with the seed KO_TEST_SEED (0: a new one
# each run; gtest prints it) to show cases that depend on the order.
set(KO_TEST_SEED 44 CACHE STRING "Seed of the shuffled order of the gtest cases")
function(ko_test_folder dir lib)
  cmake_parse_arguments(PARSE_ARGV 2 arg "SUBROOMS" "" "")
  set(pattern ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  if(arg_SUBROOMS)
    list(APPEND pattern ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*/*.cpp)
  endif()
  file(GLOB srcs CONFIGURE_DEPENDS ${pattern})
  if(NOT srcs)
    return()
  endif()
  string(REPLACE "/" "_" tname "test_${dir}")
  add_executable(${tname} ${srcs})
  target_link_libraries(${tname} PRIVATE ${lib} ${arg_UNPARSED_ARGUMENTS} ko_testsupport GTest::gtest_main GTest::gmock)
  ko_test_suites(${tname})
endfunction()

# One CTest entry per gtest suite of the test binary tname, "<binary>.<suite>".
function(ko_test_suites tname)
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
