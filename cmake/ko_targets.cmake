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

# The link graph the layer test reads (cmake/ko_layer_check.cmake): one
# "target dep,dep,..." line per target built anywhere in the project. It is
# written when the whole configure has run, wherever ko_record_link_graph is
# called, so a link added by any later line or folder is in it. A dependency
# is every target an entry names, inside generator expressions too, an alias
# by the target it stands for.
function(ko_link_deps t out)
  get_target_property(direct ${t} LINK_LIBRARIES)
  get_target_property(iface ${t} INTERFACE_LINK_LIBRARIES)
  set(deps "")
  foreach(entry IN LISTS direct iface)
    string(REGEX MATCHALL "[A-Za-z0-9_.+-]+(::[A-Za-z0-9_.+-]+)*" names "${entry}")
    foreach(n IN LISTS names)
      if(TARGET ${n})
        get_target_property(real ${n} ALIASED_TARGET)
        if(real)
          set(n ${real})
        endif()
        list(APPEND deps ${n})
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES deps)
  set(${out} "${deps}" PARENT_SCOPE)
endfunction()

function(ko_targets_below dir out)
  get_property(found DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(s IN LISTS subs)
    ko_targets_below(${s} more)
    list(APPEND found ${more})
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

function(ko_write_link_graph file)
  # A call deferred after this one may still link: go behind it.
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} GET_CALL_IDS pending)
  if(pending)
    ko_record_link_graph(${file})
    return()
  endif()
  ko_targets_below(${CMAKE_SOURCE_DIR} targets)
  set(lines "")
  foreach(t IN LISTS targets)
    get_target_property(type ${t} TYPE)
    if(NOT type STREQUAL "UTILITY")
      ko_link_deps(${t} deps)
      string(REPLACE ";" "," deps "${deps}")
      string(APPEND lines "${t} ${deps}\n")
    endif()
  endforeach()
  file(WRITE ${file} "${lines}")
endfunction()

# A deferred call reads its arguments when it runs: the path goes in as text.
function(ko_record_link_graph file)
  cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]] CALL ko_write_link_graph [[${file}]])")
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
