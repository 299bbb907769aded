# Run after a test binary is linked (cmake -P): lists its suites and writes
# one CTest entry per suite, "<binary>.<suite>", that runs the suite's cases
# in one process, shuffled with a fixed seed. gtest prints the seed and
# every failed case's name, so a failure shows which case and replays with
# the same order.
# In: exe, name, dir (working folder), out (file to write), seed.
execute_process(COMMAND "${exe}" --gtest_list_tests
  WORKING_DIRECTORY "${dir}"
  OUTPUT_VARIABLE listing
  RESULT_VARIABLE rc
  TIMEOUT 120)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${exe} --gtest_list_tests failed (${rc}):\n${listing}")
endif()

# The parameter texts after '#' may hold list separators.
string(REPLACE ";" "," listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(text "")
macro(ko_suite_entry entry filter)
  string(APPEND text
    "add_test([==[${name}.${entry}]==] \"${exe}\" [==[--gtest_filter=${filter}]==]"
    " --gtest_shuffle --gtest_random_seed=${seed})\n"
    "set_tests_properties([==[${name}.${entry}]==] PROPERTIES WORKING_DIRECTORY \"${dir}\")\n")
endmacro()
# A plain suite is one entry; a suite of parameters (named "set/suite") has
# one entry per case, as its cases are whole data sets each.
set(suite "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([A-Za-z_][A-Za-z0-9_/]*)\\.( |$)")
    set(suite "${CMAKE_MATCH_1}")
    if(NOT suite MATCHES "/")
      ko_suite_entry("${suite}" "${suite}.*")
    endif()
  elseif(suite MATCHES "/" AND line MATCHES "^  ([^ ]+)")
    ko_suite_entry("${suite}.${CMAKE_MATCH_1}" "${suite}.${CMAKE_MATCH_1}")
  endif()
endforeach()
if(text STREQUAL "")
  message(FATAL_ERROR "${exe} lists no test suite")
endif()
file(WRITE "${out}" "${text}")
