# Build rules shared by every target of the project.
include(GoogleTest)

# The labels whose windowless tests another build has already run under the
# sanitisers (scripts/test on a small machine: its list of
# scripts/sanitized-labels). This build then neither compiles nor runs them
# again: their code is the same, and the sanitised run is the stricter one.
# Empty (the default), every test is built here.
set(TOVREN_SANITIZED_ELSEWHERE "" CACHE STRING
    "Labels, separated by |, whose windowless tests this build leaves out")
string(REPLACE "|" ";" TOVREN_SANITIZED_ELSEWHERE_LIST "${TOVREN_SANITIZED_ELSEWHERE}")

# Whether a windowless test program of LABEL runs in the other build.
function(tovren_sanitized_elsewhere label out)
  set(result FALSE)
  if(NOT TOVREN_SANITIZE AND label IN_LIST TOVREN_SANITIZED_ELSEWHERE_LIST)
    set(result TRUE)
  endif()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# The program is a single-byte program: literals are Windows-1252 in the binary.
set(TOVREN_COMPILE_OPTIONS -finput-charset=UTF-8 -fexec-charset=CP1252 -Wall -Wextra)
# The sanitised build leaves out the null and alignment checks of UBSan: a
# null dereference faults and the address sanitiser reports it, x86 reads
# unaligned words, and the two checks at every access through a pointer
# tripled the libraries' relocations, which every test process pays for at
# start. The dynamic-type check (vptr) stays: it finds a downcast to the
# wrong class, which nothing else reports, though three quarters of the
# symbols the loader looks up at a start are its type references. Line
# tables (-g1) are all the reports need.
set(TOVREN_SANITIZE_OPTIONS -fsanitize=address,undefined -fno-sanitize=alignment,null
    -fno-omit-frame-pointer -fno-sanitize-recover=undefined -g1)
# Packed relative relocations: the instrumented libraries hold a million of
# them, which the loader otherwise reads one record each at every start.
set(TOVREN_SANITIZE_LINK_OPTIONS -fsanitize=address,undefined -Wl,-z,pack-relative-relocs)

# Precompiled headers (cmake/pch): the platform's headers, the standard
# library parts most files read and, for tests, GoogleTest. Each kind is
# compiled once per build, by a small host target, and every library or test
# program of that kind reuses it: the kinds' headers are the same for all of
# them, and a compile of the header costs as much as a dozen sources. Only
# the shared libraries (-fPIC) and the test programs (-fPIE) share; GCC
# refuses a header compiled for the other kind of code, so the few other
# programs compile their own. Targets with few sources gain nothing and take
# none. The headers are named with angle brackets and found through the
# include path, so the generated header holds no absolute path and ccache
# reuses the objects of another clone. TOVREN_PCH=OFF builds without them (to
# check that every file includes what it uses).
option(TOVREN_PCH "Precompile the common headers" ON)
set(TOVREN_PCH_MIN_SOURCES 4)

# The host of a shared header: an object library of one empty source, with
# the usage requirements of what includes the header.
function(tovren_pch_host host kind)
  if(TARGET ${host})
    return()
  endif()
  set(source ${CMAKE_BINARY_DIR}/${host}.cpp)
  file(WRITE ${source} "// Compiles the shared precompiled header of its kind.\n")
  add_library(${host} OBJECT ${source})
  tovren_flags(${host})
  target_include_directories(${host} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch)
  target_link_libraries(${host} PRIVATE tvplatform)
  if(kind STREQUAL "tests")
    target_link_libraries(${host} PRIVATE GTest::gtest GTest::gmock)
    set_target_properties(${host} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
    # An object library asks for no -fPIE of its own; the test programs get it.
    target_compile_options(${host} PRIVATE -fPIE)
  endif()
  target_precompile_headers(${host} PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:<tovren_pch_${kind}.h$<ANGLE-R>>")
endfunction()

function(tovren_precompile target kind)
  if(NOT TOVREN_PCH)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  list(LENGTH sources count)
  if(count LESS TOVREN_PCH_MIN_SOURCES)
    return()
  endif()
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch)
  get_target_property(type ${target} TYPE)
  if((kind STREQUAL "system" AND (type STREQUAL "SHARED_LIBRARY" OR type STREQUAL "OBJECT_LIBRARY"))
     OR kind STREQUAL "tests")
    set(host tovren_pch_${kind})
    tovren_pch_host(${host} ${kind})
    target_precompile_headers(${target} REUSE_FROM ${host})
  else()
    target_precompile_headers(${target} PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:<tovren_pch_${kind}.h$<ANGLE-R>>")
  endif()
endfunction()

function(tovren_flags target)
  target_compile_options(${target} PRIVATE ${TOVREN_COMPILE_OPTIONS})
  if(TOVREN_SANITIZE)
    target_compile_options(${target} PRIVATE ${TOVREN_SANITIZE_OPTIONS})
    target_link_options(${target} PRIVATE ${TOVREN_SANITIZE_LINK_OPTIONS})
  endif()
endfunction()

# The time a test case may take: under the sanitisers, on a loaded machine,
# the longest drawing tests take several times their normal time.
set(TOVREN_TEST_TIMEOUT 120)
if(TOVREN_SANITIZE)
  set(TOVREN_TEST_TIMEOUT 360)
endif()

# How test cases are grouped into processes. Each case as its own process
# (gtest_discover_tests) isolates it completely, but a sanitised process
# costs about a second before its first test (loading the instrumented
# libraries, their page faults, the leak scan at exit), which for three
# thousand cases is most of a sanitised run. So the sanitised build of
# everything (scripts/test, TOVREN_SANITIZE=all) runs one process per suite:
# the test main gives each case a fresh registry, temporary and runtime
# folder all the same (platform/testsupport).
option(TOVREN_TEST_PER_SUITE "One test process per GoogleTest suite, not per case" OFF)
# Where TOVREN_TEST_PER_SUITE is on, small neighbouring suites of a program
# share a process too, up to this many cases together: most suites hold a
# handful of cases, and a second of start for each was still a third of the
# sanitised run. 0 keeps every suite to its own process.
set(TOVREN_TEST_BATCH 30 CACHE STRING "Cases that neighbouring suites may share one process with")

# The suites that still run one case per process where TOVREN_TEST_PER_SUITE
# is on, as <program>:<Suite> (<program>:* for all of its suites), each with
# what goes wrong when its cases share a process. Each is a fault of a test
# or of a reset between cases still to be found; take an entry out once its
# suite passes as one process.
set(TOVREN_CASE_PER_PROCESS
    # After another case of the process the job indicator of
    # WaitMonitorReportsReachTheFrame shows none of the wait monitor's
    # reports (its pixels read as no window's); alone it passes. The
    # monitor's messages and globals are made once, as its library loads.
    mdi_framework_windows_tests:MdiFrameTest
    # The same job indicator: after another case JobIndicatorStaysOnItsPane
    # finds it off its pane; alone it passes.
    planner_windows_tests:FramesTest
    # The link's hand cursor is looked for once in a process; the case sees
    # that none was looked for before it.
    core_windows_tests:SmallControlsCursor
    # The splash class is registered once, as the library loads; the reset
    # before a later case of the process forgets it.
    window_tools_tests:OstrelStartup)

# Test programs compile their sources in batches, a few files to one
# compiler run. A test file costs little to parse; what costs is generating,
# in every file again, the same GoogleTest and library templates and inline
# functions, and loading the precompiled header: a batch of six compiles in
# a third of the time of its six files. So names local to a test file
# (anonymous namespaces, statics, macros) must not clash with those of the
# other files of its program: give helpers that several files need one
# header, and file-local ones distinct names. TOVREN_UNITY_TESTS=OFF
# compiles each file alone.
option(TOVREN_UNITY_TESTS "Compile the test programs' sources in batches" ON)
set(TOVREN_UNITY_BATCH 6 CACHE STRING "Test sources compiled together")

function(tovren_unity target)
  if(TOVREN_UNITY_TESTS)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON
                          UNITY_BUILD_BATCH_SIZE ${TOVREN_UNITY_BATCH})
    # A batch includes its files, and GCC takes a fixture of a file's
    # anonymous namespace, under a test class of the batch, for one declared
    # in a header; alone, the same file is sound.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# Libraries compile their sources in batches as well, where their files
# keep file-local names apart (TOVREN_UNITY_LIBS=OFF compiles each alone).
option(TOVREN_UNITY_LIBS "Compile the libraries' sources in batches" ON)
set(TOVREN_UNITY_LIB_BATCH 8 CACHE STRING "Library sources compiled together")

function(tovren_unity_library target)
  if(TOVREN_UNITY_LIBS)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON
                          UNITY_BUILD_BATCH_SIZE ${TOVREN_UNITY_LIB_BATCH})
  endif()
endfunction()

# tovren_compile_alone(file ...): sources of the calling folder (relative to
# it) that keep file-local names another file of their library shares, so
# they are compiled alone in a batched build.
function(tovren_compile_alone)
  foreach(file IN LISTS ARGN)
    set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/${file} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endforeach()
endfunction()

# tovren_resources(target name [script.rc])
# Compiles the resource script of deliverable NAME into a source file of
# TARGET that registers the resources with the module NAME when the
# deliverable loads (and gives it its module handle, tv::ThisModule()).
# Without a script the module is registered with an empty table: every
# library and program made by the functions below has a module handle.
function(tovren_resources target name)
  set(script "${ARGN}")
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${name}_resources.cpp)
  if(script)
    # The scripts are the target's property TOVREN_RESOURCE_SCRIPTS, read
    # when the build is generated, so that another folder may append one
    # (one table per module: string blocks are shared). Each script's files
    # are found beside it.
    get_filename_component(script_abs ${script} ABSOLUTE)
    get_filename_component(script_dir ${script_abs} DIRECTORY)
    set_property(TARGET ${target} PROPERTY TOVREN_RESOURCE_SCRIPTS ${script_abs})
    set(scripts "$<TARGET_PROPERTY:${target},TOVREN_RESOURCE_SCRIPTS>")
    add_custom_command(
      OUTPUT ${out}
      COMMAND tvrc --module ${name} --output ${out} --depfile ${out}.d ${scripts}
      DEPENDS tvrc ${scripts}
      DEPFILE ${out}.d
      WORKING_DIRECTORY ${script_dir}
      COMMENT "Compiling resources of ${name}"
      COMMAND_EXPAND_LISTS
      VERBATIM)
  else()
    add_custom_command(
      OUTPUT ${out}
      COMMAND tvrc --module ${name} --output ${out}
      DEPENDS tvrc
      COMMENT "Registering module ${name}"
      VERBATIM)
  endif()
  target_sources(${target} PRIVATE ${out})
  # The generated tables stay a file of their own in a batched build.
  set_source_files_properties(${out} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  # The generated file includes win32/WinModule.h and registers through it.
  target_link_libraries(${target} PRIVATE tvplatform)
endfunction()

# tovren_add_library(NAME name [SOURCES ...] [LINKS ...] [RESOURCES script.rc])
# A deliverable shared library; without SOURCES it takes every src/*.cpp of
# the calling folder. Its public headers lie in include/.
function(tovren_add_library)
  cmake_parse_arguments(A "" "NAME;RESOURCES" "SOURCES;LINKS" ${ARGN})
  if(NOT A_SOURCES)
    file(GLOB A_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp)
  endif()
  add_library(${A_NAME} SHARED ${A_SOURCES})
  tovren_flags(${A_NAME})
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/include)
    target_include_directories(${A_NAME} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include)
  endif()
  target_include_directories(${A_NAME} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src)
  target_link_libraries(${A_NAME} PUBLIC ${A_LINKS})
  tovren_resources(${A_NAME} ${A_NAME} ${A_RESOURCES})
  tovren_precompile(${A_NAME} system)
  tovren_unity_library(${A_NAME})
endfunction()

# tovren_add_executable(NAME name [SOURCES ...] [LINKS ...] [RESOURCES script.rc])
function(tovren_add_executable)
  cmake_parse_arguments(A "" "NAME;RESOURCES" "SOURCES;LINKS" ${ARGN})
  add_executable(${A_NAME} ${A_SOURCES})
  tovren_flags(${A_NAME})
  target_link_libraries(${A_NAME} PRIVATE ${A_LINKS})
  tovren_resources(${A_NAME} ${A_NAME} ${A_RESOURCES})
  tovren_precompile(${A_NAME} system)
endfunction()

# tovren_label_discovered_tests(target labels)
# Gives the tests that GoogleTest discovers in TARGET all of LABELS. A list
# does not pass whole through the discovery's PROPERTIES (it is split into
# further property names), so the labels are set by a script that ctest runs
# after the discovered tests' own.
function(tovren_label_discovered_tests target labels)
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}_labels.cmake)
  file(WRITE ${script}
       "if(${target}_found)\n"
       "  set_tests_properties(\${${target}_found} PROPERTIES LABELS \"${labels}\")\n"
       "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endfunction()

# tovren_add_tests(LABEL label [NAME exe] [WINDOWS] [SOURCES ...] [LINKS ...] [RESOURCES script.rc])
# One GoogleTest program of the calling folder's tests/*.cpp. Each test case
# runs as its own process in a fresh registry folder and temporary folder
# (see platform/testsupport), and carries the label of its top folder.
# WINDOWS marks a program that drives windows, controls and dialogs: its
# tests also carry the label `windows`, and the windowless sanitiser pass of
# a small machine (scripts/test) neither builds nor runs it.
function(tovren_add_tests)
  cmake_parse_arguments(A "WINDOWS" "LABEL;NAME;RESOURCES" "SOURCES;LINKS" ${ARGN})
  if(NOT A_NAME)
    get_filename_component(leaf ${CMAKE_CURRENT_SOURCE_DIR} NAME)
    set(A_NAME ${A_LABEL}_${leaf}_tests)
    if(A_LABEL STREQUAL leaf)
      set(A_NAME ${A_LABEL}_tests)
    endif()
  endif()
  if(NOT A_SOURCES)
    file(GLOB A_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  endif()
  if(NOT A_SOURCES)
    return()
  endif()
  add_executable(${A_NAME} ${A_SOURCES})
  tovren_flags(${A_NAME})
  tovren_unity(${A_NAME})
  target_include_directories(${A_NAME} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src
                             ${CMAKE_CURRENT_SOURCE_DIR}/tests)
  target_link_libraries(${A_NAME} PRIVATE ${A_LINKS} tvtestmain GTest::gtest GTest::gmock)
  if(A_RESOURCES)
    tovren_resources(${A_NAME} ${A_NAME} ${A_RESOURCES})
  endif()
  tovren_precompile(${A_NAME} tests)
  set(labels ${A_LABEL})
  if(A_WINDOWS)
    list(APPEND labels windows)
  else()
    set_property(GLOBAL APPEND PROPERTY TOVREN_WINDOWLESS_TESTS_${A_LABEL} ${A_NAME})
  endif()
  set_property(GLOBAL APPEND PROPERTY TOVREN_TEST_LABELS ${A_LABEL})
  set_property(GLOBAL APPEND PROPERTY TOVREN_TESTS_${A_LABEL} ${A_NAME})
  if(NOT A_WINDOWS)
    tovren_sanitized_elsewhere(${A_LABEL} skip)
    if(skip)
      # Still a target (tests-<label> builds it), but not one of this build's tests.
      set_target_properties(${A_NAME} PROPERTIES EXCLUDE_FROM_ALL TRUE)
      return()
    endif()
  endif()
  if(TOVREN_TEST_PER_SUITE)
    tovren_suite_tests(${A_NAME} "${labels}")
  else()
    gtest_discover_tests(${A_NAME}
      PROPERTIES TIMEOUT ${TOVREN_TEST_TIMEOUT}
      DISCOVERY_TIMEOUT 60
      TEST_LIST ${A_NAME}_found)
    tovren_label_discovered_tests(${A_NAME} "${labels}")
  endif()
endfunction()

# tovren_suite_tests(target labels)
# Registers one test per GoogleTest suite of TARGET (cmake/SuiteTests.cmake,
# run when the program is linked), or one per case for the suites that
# TOVREN_CASE_PER_PROCESS names for it.
function(tovren_suite_tests target labels)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake)
  string(REPLACE ";" "," label_arg "${labels}")
  set(alone)
  foreach(entry IN LISTS TOVREN_CASE_PER_PROCESS)
    if(entry MATCHES "^${target}:(.*)$")
      list(APPEND alone ${CMAKE_MATCH_1})
    endif()
  endforeach()
  string(REPLACE ";" "," alone "${alone}")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${target}> -DOUTPUT=${out}
            -DLABELS=${label_arg} -DTIMEOUT=${TOVREN_TEST_TIMEOUT} -DALONE=${alone}
            -DBATCH=${TOVREN_TEST_BATCH}
            -DWORKDIR=${CMAKE_CURRENT_BINARY_DIR} -P ${CMAKE_SOURCE_DIR}/cmake/SuiteTests.cmake
    BYPRODUCTS ${out}
    VERBATIM)
  set(include ${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake)
  file(WRITE ${include}
       "if(EXISTS [==[${out}]==])\n"
       "  include([==[${out}]==])\n"
       "else()\n"
       "  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\n"
       "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include})
endfunction()

# tovren_add_window_tests(LABEL label [LINKS ...] [RESOURCES script.rc])
# The second test program of a folder whose library has windows: the
# tests/windows/*.cpp files, named <label>_windows_tests and marked WINDOWS,
# so that the windowless sanitiser pass keeps to the folder's other tests. Without
# RESOURCES it takes tests/windows/resources/test.rc when there is one.
function(tovren_add_window_tests)
  cmake_parse_arguments(A "" "LABEL;RESOURCES" "LINKS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/windows/*.cpp)
  if(NOT sources)
    return()
  endif()
  set(rc)
  if(A_RESOURCES)
    set(rc RESOURCES ${A_RESOURCES})
  elseif(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/tests/windows/resources/test.rc)
    set(rc RESOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tests/windows/resources/test.rc)
  endif()
  tovren_add_tests(LABEL ${A_LABEL} NAME ${A_LABEL}_windows_tests WINDOWS
                   SOURCES ${sources} LINKS ${A_LINKS} ${rc})
  target_include_directories(${A_LABEL}_windows_tests PRIVATE
                             ${CMAKE_CURRENT_SOURCE_DIR}/tests/windows)
endfunction()

# Every target made in a folder and its subfolders.
function(tovren_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    tovren_targets_below(${sub} below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# tovren_add_label_targets(): a target tests-<label> per test label that
# builds that label's test programs and what tests run beside them (the
# platform's tools and test modules, the stand-ins, the sample data), so a
# build for a few labels skips the rest of the system; and
# sanitized-<label>, the same without the programs marked WINDOWS.
function(tovren_add_label_targets)
  set(support)
  foreach(dir IN ITEMS platform outside data)
    if(EXISTS ${CMAKE_SOURCE_DIR}/${dir}/CMakeLists.txt)
      tovren_targets_below(${CMAKE_SOURCE_DIR}/${dir} below)
      list(APPEND support ${below})
    endif()
  endforeach()
  get_property(labels GLOBAL PROPERTY TOVREN_TEST_LABELS)
  list(REMOVE_DUPLICATES labels)
  # The test programs are not support: each label target names its own.
  foreach(label IN LISTS labels)
    get_property(programs GLOBAL PROPERTY TOVREN_TESTS_${label})
    if(programs)
      list(REMOVE_ITEM support ${programs})
    endif()
  endforeach()
  foreach(label IN LISTS labels)
    get_property(programs GLOBAL PROPERTY TOVREN_TESTS_${label})
    add_custom_target(tests-${label} DEPENDS ${programs} ${support})
    get_property(windowless GLOBAL PROPERTY TOVREN_WINDOWLESS_TESTS_${label})
    add_custom_target(sanitized-${label} DEPENDS ${windowless} ${support})
  endforeach()
endfunction()

# The fuzz targets and their replay tests.
include(${CMAKE_CURRENT_LIST_DIR}/Fuzz.cmake)
