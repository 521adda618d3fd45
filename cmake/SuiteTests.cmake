# Run after a test program is linked (tovren_add_tests, one process per
# suite): lists the program's test cases and writes OUTPUT, the ctest file
# that registers one test per GoogleTest suite, named `<Suite>.*` and run as
# `<program> --gtest_filter=<Suite>.*`, with LABELS and TIMEOUT.
#   cmake -DPROGRAM=... -DOUTPUT=... -DLABELS=a,b -DTIMEOUT=s -DWORKDIR=...
#         [-DALONE=Suite,...] [-DBATCH=n] -P SuiteTests.cmake
# With BATCH, neighbouring suites share one test while their cases together
# number at most BATCH, named and filtered `<Suite>.*:<Next>.*`; a larger
# suite stays a test of its own.
# The suites named in ALONE (all of them for `*`) run one case per process
# instead, each case named and filtered `<Suite>.<Case>` as
# gtest_discover_tests names it.
# A suite may take TIMEOUT for its first case and a quarter of that for each
# further one. A suite whose name starts DISABLED_ is left out, as GoogleTest
# leaves it out.
cmake_minimum_required(VERSION 3.20)
execute_process(
  COMMAND ${PROGRAM} --gtest_list_tests
  WORKING_DIRECTORY ${WORKDIR}
  OUTPUT_VARIABLE listing
  ERROR_VARIABLE errors
  RESULT_VARIABLE result
  TIMEOUT 60)
if(NOT result EQUAL 0)
  file(REMOVE ${OUTPUT})
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${result}):\n${listing}${errors}")
endif()

string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suites)
set(suite)
foreach(line IN LISTS lines)
  # A suite's line starts in the first column and ends with a dot (then,
  # for a typed or parameterised suite, a comment); its cases are indented.
  if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
    set(suite "${CMAKE_MATCH_1}")
    list(APPEND suites "${suite}")
    set(cases_${suite} 0)
  elseif(suite AND line MATCHES "^  ([^ ]+)")
    math(EXPR cases_${suite} "${cases_${suite}} + 1")
    list(APPEND names_${suite} "${CMAKE_MATCH_1}")
  endif()
endforeach()
string(REPLACE "," ";" LABELS "${LABELS}")
string(REPLACE "," ";" ALONE "${ALONE}")
math(EXPR per_case "${TIMEOUT} / 4")

# One test, named and filtered FILTER.
macro(add_one filter timeout)
  string(APPEND script
         "add_test([=[${filter}]=] [==[${PROGRAM}]==] [=[--gtest_filter=${filter}]=])\n"
         "set_tests_properties([=[${filter}]=] PROPERTIES LABELS [=[${LABELS}]=]"
         " TIMEOUT ${timeout} WORKING_DIRECTORY [==[${WORKDIR}]==])\n")
endmacro()

if(NOT BATCH)
  set(BATCH 0)
endif()

# The suites gathered for the next test, and their cases.
set(batch)
set(batch_cases 0)
macro(flush_batch)
  if(batch)
    string(REPLACE ";" ":" filter "${batch}")
    math(EXPR timeout "${TIMEOUT} + (${batch_cases} - 1) * ${per_case}")
    add_one("${filter}" ${timeout})
  endif()
  set(batch)
  set(batch_cases 0)
endmacro()

get_filename_component(program_name ${PROGRAM} NAME)
set(script "# Written by cmake/SuiteTests.cmake from ${program_name} --gtest_list_tests.\n")
foreach(suite IN LISTS suites)
  if(suite MATCHES "^DISABLED_" OR suite MATCHES "/DISABLED_")
    continue()
  endif()
  if(ALONE STREQUAL "*" OR suite IN_LIST ALONE)
    foreach(name IN LISTS names_${suite})
      if(NOT name MATCHES "^DISABLED_")
        add_one("${suite}.${name}" ${TIMEOUT})
      endif()
    endforeach()
    continue()
  endif()
  math(EXPR together "${batch_cases} + ${cases_${suite}}")
  if(together GREATER BATCH)
    flush_batch()
  endif()
  list(APPEND batch "${suite}.*")
  math(EXPR batch_cases "${batch_cases} + ${cases_${suite}}")
endforeach()
flush_batch()
file(WRITE ${OUTPUT} "${script}")
