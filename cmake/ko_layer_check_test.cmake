# Run as a test (cmake -P): the layer check (ko_layer_check.cmake) passes the
# tree as it is and fails, naming the fault, on each break of a table: an
# include or a link added to a copy of the sources or of the link graph, and
# a cycle linked after the graph is recorded in a small project configured
# here.
# In: src (the source tree), graph (the configure's link graph), work (a
# scratch folder).
cmake_minimum_required(VERSION 3.20)
include(${CMAKE_CURRENT_LIST_DIR}/ko_layers.cmake)

set(tree ${work}/tree)
file(REMOVE_RECURSE ${work})
foreach(d IN LISTS product_dirs)
  file(COPY ${src}/${d} DESTINATION ${tree} FILES_MATCHING PATTERN "*.h" PATTERN "*.cpp" PATTERN "*.c")
endforeach()
file(READ ${graph} clean_graph)
set(failed "")

# Runs the check on the copy with the link graph text; want is empty when it
# must pass, else a text its fault list must hold.
function(expect what graph_text want)
  file(WRITE ${work}/graph.txt "${graph_text}")
  execute_process(COMMAND ${CMAKE_COMMAND} -D src=${tree} -D graph=${work}/graph.txt
                          -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/ko_layer_check.cmake
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  string(FIND "${out}" "${want}" at)
  if(want STREQUAL "" AND NOT rc EQUAL 0)
    set(failed ${failed} "${what}: failed:\n${out}" PARENT_SCOPE)
  elseif(NOT want STREQUAL "" AND (rc EQUAL 0 OR at EQUAL -1))
    set(failed ${failed} "${what}: no fault \"${want}\":\n${out}" PARENT_SCOPE)
  endif()
endfunction()

# The first header of a folder, relative to src.
function(first_header dir out)
  file(GLOB_RECURSE hs RELATIVE ${src} ${src}/${dir}/*.h)
  list(SORT hs)
  list(GET hs 0 h)
  set(${out} ${h} PARENT_SCOPE)
endfunction()
first_header(${view_dir} view_h)
first_header(${ui_dir} ui_h)
first_header(${spine_dir} spine_h)
first_header(${shared_dir} shared_h)
first_header(${services_dir} services_h)
first_header(core/rules rules_h)
first_header(core/persist persist_h)
file(RELATIVE_PATH view_from_ui ${src}/${ui_dir} ${src}/${view_h})

expect("the tree as it is" "${clean_graph}" "")

# Includes: the new source file, its include line, the fault.
set(ui_file ${ui_dir}/layer_break.cpp)
set(view_file ${view_dir}/layer_break.cpp)
set(include_cases
  ${ui_file} "#include \"${view_h}\"" "${ui_file} (ui) includes ${view_h} (view)"
  ${view_file} "#include \"${ui_h}\"" "${view_file} (view) includes ${ui_h} (ui)"
  ${ui_file} "#include \"${spine_h}\"" "${ui_file} (ui) includes ${spine_h} (spine)"
  ${graphics_dir}/layer_break.cpp "#include \"${shared_h}\"" "(graphics) includes ${shared_h} (shared)"
  ${graphics_dir}/layer_break.cpp "#include \"${services_h}\"" "(graphics) includes ${services_h} (services)"
  ${ui_file} "#include \"frontend/layer_break.h\"" "${ui_file}: frontend/layer_break.h is in no room"
  ${ui_file} "#include \"${view_from_ui}\"" "${ui_file} (ui) includes ${view_h} (view)"
  ${ui_file} "#  include \"${view_h}\"" "${ui_file} (ui) includes ${view_h} (view)"
  ${ui_file} " # include <${view_h}>" "${ui_file} (ui) includes ${view_h} (view)"
  ${ui_file} "#include \"${rules_h}\"" "${ui_file} (ui) includes ${rules_h} (core/rules)"
  ${view_file} "#include \"${persist_h}\"" "${view_file} (view) includes ${persist_h} (core/persist)"
  foundation/layer_break.cpp "#include <SDL.h>" "foundation/layer_break.cpp includes SDL.h (SDL"
  ${ui_file} "#include <SDL/SDL_video.h>" "${ui_file} includes SDL/SDL_video.h (SDL"
  ${ui_file} "#include KO_HEADER" "${ui_file}: an include that names no file")
while(include_cases)
  list(POP_FRONT include_cases file line want)
  file(WRITE ${tree}/${file} "${line}\n")
  expect("${line} in ${file}" "${clean_graph}" "${want}")
  file(REMOVE ${tree}/${file})
endwhile()

# Links: a line added to the graph (a later line of a target stands for its
# earlier one), the fault.
set(link_cases
  "${ui_lib} ${spine_lib}" "${ui_lib} (ui) links ${spine_lib} (spine)"
  "${view_tests} ${view_lib},${display_lib}" "${view_tests} (view) links ${display_lib} (display)"
  "ko_model ko_persist" "cycle: ")
while(link_cases)
  list(POP_FRONT link_cases line want)
  expect("${line} in the link graph" "${clean_graph}${line}\n" "${want}")
endwhile()
string(REGEX REPLACE "(^|\n)${ui_tests} [^\n]*" "" no_ui_tests "${clean_graph}")
expect("no ${ui_tests} in the link graph" "${no_ui_tests}" "${ui_tests} (ui): no line in the link graph")

# The graph records links made after it is asked for: by a folder added
# later and by a call deferred behind it, the second through a generator
# expression, close the old cycle of view and spine.
set(project ${work}/late_links)
file(WRITE ${project}/CMakeLists.txt "
cmake_minimum_required(VERSION 3.20)
project(late_links NONE)
include(${CMAKE_CURRENT_LIST_DIR}/ko_targets.cmake)
ko_record_link_graph(\${CMAKE_BINARY_DIR}/graph.txt)
add_library(${view_lib} INTERFACE)
add_library(${spine_lib} INTERFACE)
add_subdirectory(later)
cmake_language(DEFER CALL target_link_libraries ${view_lib} INTERFACE \$<BUILD_INTERFACE:${spine_lib}>)
")
file(WRITE ${project}/later/CMakeLists.txt "target_link_libraries(${spine_lib} INTERFACE ${view_lib})\n")
execute_process(COMMAND ${CMAKE_COMMAND} -S ${project} -B ${project}/build
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the late-link project does not configure:\n${out}")
endif()
file(READ ${project}/build/graph.txt late_graph)
expect("links after the graph is recorded" "${clean_graph}${late_graph}" "${view_lib} -> ${spine_lib}")

if(failed)
  string(REPLACE ";" "\n" shown "${failed}")
  message(FATAL_ERROR "the layer check misses breaks:\n${shown}")
endif()
message(STATUS "the layer check passes the tree and fails each break")
