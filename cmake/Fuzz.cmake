# Fuzz targets: one LLVMFuzzerTestOneInput per reader of outside bytes.
#
# In the normal and the sanitiser build each target is linked with the replay
# driver (platform/testsupport/src/FuzzReplay.cpp) and runs as one test that
# feeds it every file of <folder>/tests/fuzz/<name>/corpus/ and regressions/;
# the test fails on a crash, a sanitiser report, an input that takes over
# 10 s or an allocation beyond 512 MB. With TOVREN_FUZZ=ON (scripts/fuzz,
# compiled by afl-g++-fast) the same driver runs AFL++'s persistent loop.
option(TOVREN_FUZZ "Build the fuzz targets for AFL++ (scripts/fuzz)" OFF)
# AFL++'s persistent mode needs its compiler plugin's run time (afl-g++-fast);
# its older assembler mode (afl-g++) runs one input per process.
option(TOVREN_FUZZ_PERSISTENT "Fuzz in AFL++'s persistent mode" ON)

function(tovren_fuzz_driver)
  if(TARGET tvfuzzdriver)
    return()
  endif()
  add_library(tvfuzzdriver STATIC ${CMAKE_SOURCE_DIR}/platform/testsupport/src/FuzzReplay.cpp)
  tovren_flags(tvfuzzdriver)
  if(TOVREN_FUZZ)
    target_compile_definitions(tvfuzzdriver PRIVATE TOVREN_FUZZ_AFL=1
                               $<$<BOOL:${TOVREN_FUZZ_PERSISTENT}>:TOVREN_FUZZ_PERSISTENT=1>)
  endif()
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
    return()
  endif()
  set(inputs ${CMAKE_CURRENT_SOURCE_DIR}/tests/fuzz/${A_NAME})
  add_test(NAME fuzz.${A_NAME}
           COMMAND ${exe} --replay ${inputs}/corpus ${inputs}/regressions)
  set_tests_properties(fuzz.${A_NAME} PROPERTIES LABELS "${A_LABEL};fuzz" TIMEOUT 300)
  set_property(GLOBAL APPEND PROPERTY TOVREN_TEST_LABELS ${A_LABEL})
  set_property(GLOBAL APPEND PROPERTY TOVREN_TESTS_${A_LABEL} ${exe})
  set_property(GLOBAL APPEND PROPERTY TOVREN_WINDOWLESS_TESTS_${A_LABEL} ${exe})
endfunction()
