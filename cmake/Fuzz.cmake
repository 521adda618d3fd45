# Fuzz targets: one LLVMFuzzerTestOneInput per reader of outside bytes.
#
# In the normal and the sanitiser build each target is linked with the replay
# driver (platform/testsupport/src/FuzzReplay.cpp) and runs as one test that
# feeds it every file of <folder>/tests/fuzz/<name>/corpus/ and regressions/;
# the test fails on a crash, a sanitiser report, an input that takes over
# 10 s or an allocation beyond 512 MB.
#
# With TOVREN_FUZZ=ON (scripts/fuzz) the same driver runs AFL++'s persistent
# loop behind a fork server that starts after the process's set-up. The
# coverage comes from GCC itself: each target and the libraries it names in
# LINKS, the readers under test, are compiled with -fsanitize-coverage=
# trace-pc, FuzzCoverage.cpp turns each traced block into an edge of AFL++'s
# map, and AFL++'s compiler run time, linked in, does the rest. (AFL++'s GCC
# plugin, afl-g++-fast, loads only into the GCC it was built with; its
# assembler mode, afl-g++, has neither a deferred fork server nor a
# persistent loop, so each input there paid the whole start of the process.)
option(TOVREN_FUZZ "Build the fuzz targets for AFL++ (scripts/fuzz)" OFF)
set(TOVREN_AFL_RUNTIME /usr/lib/afl/afl-compiler-rt.o CACHE FILEPATH "AFL++'s compiler run time")
# TOVREN_FUZZ_CMPLOG (scripts/fuzz with TOVREN_FUZZ_CMPLOG=1, in a build of
# its own) also traces every comparison: AFL++'s run time records their
# operands for CmpLog, which puts the values a reader compares with (tags,
# magic numbers, lengths) into the inputs.
option(TOVREN_FUZZ_CMPLOG "Trace comparisons too, for AFL++'s CmpLog (scripts/fuzz)" OFF)
set(TOVREN_FUZZ_TRACE -fsanitize-coverage=trace-pc)
if(TOVREN_FUZZ_CMPLOG)
  set(TOVREN_FUZZ_TRACE -fsanitize-coverage=trace-pc,trace-cmp)
endif()

function(tovren_fuzz_driver)
  if(TARGET tvfuzzdriver)
    return()
  endif()
  set(driver ${CMAKE_SOURCE_DIR}/platform/testsupport/src)
  if(NOT TOVREN_FUZZ)
    add_library(tvfuzzdriver STATIC ${driver}/FuzzReplay.cpp)
    tovren_flags(tvfuzzdriver)
    return()
  endif()
  if(NOT EXISTS ${TOVREN_AFL_RUNTIME})
    message(FATAL_ERROR "TOVREN_FUZZ needs AFL++'s run time (${TOVREN_AFL_RUNTIME}; Debian package afl++)")
  endif()
  # Objects, so that the tracing function is in every program whether or not
  # the program itself calls it.
  add_library(tvfuzzdriver OBJECT ${driver}/FuzzReplay.cpp ${driver}/FuzzCoverage.cpp)
  tovren_flags(tvfuzzdriver)
  target_compile_definitions(tvfuzzdriver PRIVATE TOVREN_FUZZ_AFL=1)
  # The program exports the tracing function to the shared libraries.
  target_link_libraries(tvfuzzdriver INTERFACE ${TOVREN_AFL_RUNTIME} -rdynamic)
  # The same functions, doing nothing, for the other programs that link a
  # traced library (FuzzTraceStub.cpp).
  add_library(tvfuzztrace SHARED ${driver}/FuzzTraceStub.cpp)
  tovren_flags(tvfuzztrace)
endfunction()

# tovren_add_fuzz_target(NAME name LABEL label SOURCES ... [LINKS ...])
# The program is fuzz_<name> in bin/; its seeds are written by the project's
# own writers through `fuzz_<name> --write-seeds <folder>` where the target
# defines TovrenFuzzWriteSeeds.
function(tovren_add_fuzz_target)
  cmake_parse_arguments(A "" "NAME;LABEL" "SOURCES;LINKS" ${ARGN})
  tovren_fuzz_driver()
  set(exe fuzz_${A_NAME})
  add_executable(${exe} ${A_SOURCES})
  tovren_flags(${exe})
  target_include_directories(${exe} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src
                             ${CMAKE_CURRENT_SOURCE_DIR}/tests/fuzz
                             ${CMAKE_SOURCE_DIR}/platform/testsupport/include)
  target_link_libraries(${exe} PRIVATE ${A_LINKS} tvfuzzdriver)
  if(TOVREN_FUZZ)
    foreach(traced ${exe} ${A_LINKS})
      if(TARGET ${traced})
        target_compile_options(${traced} PRIVATE ${TOVREN_FUZZ_TRACE})
        get_target_property(type ${traced} TYPE)
        if(type STREQUAL "SHARED_LIBRARY")
          target_link_libraries(${traced} PRIVATE tvfuzztrace)
        endif()
      endif()
    endforeach()
    return()
  endif()
  foreach(label ${A_LABEL} ${A_LABEL}-fuzz)
    set_property(GLOBAL APPEND PROPERTY TOVREN_TEST_LABELS ${label})
    set_property(GLOBAL APPEND PROPERTY TOVREN_TESTS_${label} ${exe})
    set_property(GLOBAL APPEND PROPERTY TOVREN_WINDOWLESS_TESTS_${label} ${exe})
  endforeach()
  tovren_sanitized_elsewhere(${A_LABEL} skip)
  tovren_sanitized_elsewhere(${A_LABEL}-fuzz skip_replay)
  if(skip OR skip_replay)
    set_target_properties(${exe} PROPERTIES EXCLUDE_FROM_ALL TRUE)
    return()
  endif()
  set(inputs ${CMAKE_CURRENT_SOURCE_DIR}/tests/fuzz/${A_NAME})
  add_test(NAME fuzz.${A_NAME}
           COMMAND ${exe} --replay ${inputs}/corpus ${inputs}/regressions)
  # Besides its folder's label each replay has <label>-fuzz, so that the
  # sanitiser pass can take a folder's replays without its other tests
  # (scripts/sanitized-labels, target sanitized-<label>-fuzz).
  set_tests_properties(fuzz.${A_NAME} PROPERTIES LABELS "${A_LABEL};fuzz;${A_LABEL}-fuzz" TIMEOUT 300)
endfunction()
