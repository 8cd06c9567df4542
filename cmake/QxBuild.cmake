# Build helpers shared by every layer.

find_program(QX_CCACHE ccache)
if(QX_CCACHE)
  set(CMAKE_C_COMPILER_LAUNCHER ${QX_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${QX_CCACHE})
endif()

# lld links the sanitized test executables in half the time of the default linker.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld QX_HAVE_LLD)
if(QX_HAVE_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# Source paths in error sites and traces are relative to the repository root.
add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}/=)

# The sanitizer builds of CI: -O1 without debug info compiles in half the time of RelWithDebInfo, and
# the sanitizers' reports still name the functions.
foreach(language C CXX)
  if(NOT CMAKE_${language}_FLAGS_CHECK)
    set(CMAKE_${language}_FLAGS_CHECK "-O1" CACHE STRING "${language} flags of the Check build type" FORCE)
  endif()
endforeach()

if(QX_SANITIZE AND QX_SANITIZE_THREAD)
  message(FATAL_ERROR "QX_SANITIZE and QX_SANITIZE_THREAD exclude each other")
endif()
# Four of UndefinedBehaviorSanitizer's checks double what the sanitized build compiles for little: a
# null dereference already stops under AddressSanitizer, x86-64 loads misaligned data, pointer
# arithmetic beyond an object is caught where it is dereferenced, and an object used after its
# destruction (the usual wrong dynamic type) is AddressSanitizer's too. Set the list empty for every check.
set(QX_UNDEFINED_CHECKS_LEFT_OUT "null,alignment,pointer-overflow,vptr"
    CACHE STRING "UndefinedBehaviorSanitizer checks that QX_SANITIZE builds leave out (comma-separated)")
if(QX_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  if(QX_UNDEFINED_CHECKS_LEFT_OUT)
    add_compile_options(-fno-sanitize=${QX_UNDEFINED_CHECKS_LEFT_OUT})
  endif()
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()
if(QX_SANITIZE_THREAD)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

add_library(qx_warnings INTERFACE)
target_compile_options(qx_warnings INTERFACE -Wall -Wextra $<$<BOOL:${QX_WERROR}>:-Werror>)
# g++ 12 sees out-of-bounds and overlapping copies in std::string where much is inlined: in
# sanitizer-instrumented code, in unity files and in optimised builds. Every test runs under AddressSanitizer
# in CI, which checks the real accesses.
set(QX_GNU_STRING_FALSE_POSITIVES "$<$<CXX_COMPILER_ID:GNU>:-Wno-array-bounds;-Wno-stringop-overflow;-Wno-restrict>")
if(QX_SANITIZE OR QX_SANITIZE_THREAD OR CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
  target_compile_options(qx_warnings INTERFACE ${QX_GNU_STRING_FALSE_POSITIVES})
endif()

# Adds every immediate sub-folder of the current folder that has a CMakeLists.txt, in name order.
function(qx_add_subdirectories)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# qx_unity_build(<target>): the target's sources compile in unity files of 16, which shares the parsing
# of the common headers; so file-local names are unique within the target.
function(qx_unity_build target)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
  target_compile_options(${target} PRIVATE ${QX_GNU_STRING_FALSE_POSITIVES})
endfunction()

# qx_add_library(<name> [NO_UNITY] SOURCES ... [DEPS ...] [PRIVATE_DEPS ...])
# A static, position-independent library `qx-<name>` of one layer. Its headers are found from the
# repository root ("foundation/qxerr/Status.h"). It is a unity build (NO_UNITY for a library that
# cannot be one).
function(qx_add_library name)
  cmake_parse_arguments(ARG "NO_UNITY" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(qx-${name} STATIC ${ARG_SOURCES})
  target_include_directories(qx-${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(qx-${name} PUBLIC ${ARG_DEPS} PRIVATE qx_warnings ${ARG_PRIVATE_DEPS})
  if(NOT ARG_NO_UNITY)
    qx_unity_build(qx-${name})
  endif()
endfunction()

# qx_add_deliverable(<name> EXPORTS <version script> SOURCES ... [DEPS ...])
# A shared library `lib<name>.so` delivered to users: it exports what its version script names and
# nothing else, and leaves no symbol unresolved. It is a unity build.
function(qx_add_deliverable name)
  cmake_parse_arguments(ARG "" "EXPORTS" "SOURCES;DEPS" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES})
  qx_unity_build(${name})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE qx_warnings ${ARG_DEPS} qx-identity)
  # The tables a call reads are made once and never destroyed (a thread still inside a call outlives
  # exit()); unloading the library would drop them, so it stays loaded once it was loaded.
  target_link_options(${name} PRIVATE -Wl,--version-script=${ARG_EXPORTS} -Wl,--no-undefined -Wl,-z,nodelete)
  set_target_properties(${name} PROPERTIES LINK_DEPENDS ${ARG_EXPORTS})
endfunction()

# Every test executable compiles against one precompiled GoogleTest/GoogleMock header, made once by
# this target; flags that differ between test targets (definitions, exported symbols) do not touch it.
# In the sanitizer builds the test code itself compiles without optimisation: that halves the time of
# its large unity files, and the code under test keeps -O1, so the tests run about as fast.
set(QX_TEST_CODE_OPTIONS $<$<CONFIG:Check>:-O0>)
if(QX_BUILD_TESTS AND NOT TARGET qx-test-pch)
  add_executable(qx-test-pch ${CMAKE_CURRENT_LIST_DIR}/TestPchHost.cpp)
  target_link_libraries(qx-test-pch PRIVATE qx_warnings GTest::gmock)
  target_compile_options(qx-test-pch PRIVATE ${QX_TEST_CODE_OPTIONS})
  target_precompile_headers(qx-test-pch PRIVATE <gmock/gmock.h> <gtest/gtest.h>)
endif()

# The suites that run under ThreadSanitizer as well: `cmake --build <folder> --target qx-threaded-tests`
# builds them, `ctest -L threaded` runs them.
add_custom_target(qx-threaded-tests)

# A sanitized test process spends a good part of a second starting and checking for leaks at exit, so
# the CI builds register each test executable with CTest as one test (QX_CTEST_PER_EXECUTABLE) rather
# than each of its tests as a process of its own.
option(QX_CTEST_PER_EXECUTABLE "Register each test executable as one CTest test" OFF)

# qx_add_test(<name> [THREADED] [NO_UNITY] [SHARDS <n>] SOURCES ... [DEPS ...])
# One GoogleTest executable `test-<name>`, registered with CTest test by test. THREADED marks a suite
# that starts threads, so that it runs under ThreadSanitizer too. The sources compile as one unity
# file unless NO_UNITY (for sources whose file-local names clash). SHARDS splits a long executable into n
# CTest tests when each executable is one test, so that two processors share it and none nears its
# time-out.
function(qx_add_test name)
  cmake_parse_arguments(ARG "THREADED;NO_UNITY" "SHARDS" "SOURCES;DEPS" ${ARGN})
  set(cSources ${ARG_SOURCES})
  list(FILTER cSources INCLUDE REGEX "\\.c$")
  list(REMOVE_ITEM ARG_SOURCES ${cSources})
  add_executable(test-${name} ${ARG_SOURCES})
  target_link_libraries(test-${name} PRIVATE qx_warnings ${ARG_DEPS} qx-test-identity GTest::gmock GTest::gtest_main)
  target_compile_options(test-${name} PRIVATE ${QX_GNU_STRING_FALSE_POSITIVES} ${QX_TEST_CODE_OPTIONS})
  target_precompile_headers(test-${name} REUSE_FROM qx-test-pch)
  if(cSources)
    # C sources (header checks) build beside the executable, away from its C++ precompiled header.
    add_library(test-${name}-c OBJECT ${cSources})
    target_link_libraries(test-${name}-c PRIVATE qx_warnings ${ARG_DEPS})
    target_link_libraries(test-${name} PRIVATE test-${name}-c)
  endif()
  if(NOT ARG_NO_UNITY)
    set_target_properties(test-${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 0)
  endif()
  set(label unit)
  if(ARG_THREADED)
    set(label threaded)
    add_dependencies(qx-threaded-tests test-${name})
  endif()
  if(QX_CTEST_PER_EXECUTABLE AND ARG_SHARDS)
    math(EXPR lastShard "${ARG_SHARDS} - 1")
    foreach(shard RANGE ${lastShard})
      add_test(NAME test-${name}-${shard} COMMAND test-${name})
      set_tests_properties(test-${name}-${shard} PROPERTIES TIMEOUT 600 LABELS ${label}
        ENVIRONMENT "GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${shard}")
    endforeach()
  elseif(QX_CTEST_PER_EXECUTABLE)
    add_test(NAME test-${name} COMMAND test-${name})
    set_tests_properties(test-${name} PROPERTIES TIMEOUT 600 LABELS ${label})
  else()
    gtest_discover_tests(test-${name} DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT 120 LABELS ${label})
  endif()
endfunction()

# qx_add_fuzz_target(<name> SOURCES ... [DEPS ...])
# The libFuzzer executable `fuzz-<name>`, built only with -DQX_FUZZ=ON and clang (scripts/fuzz.sh);
# `qx-fuzz-targets` builds them all.
if(QX_FUZZ AND NOT TARGET qx-fuzz-targets)
  add_custom_target(qx-fuzz-targets)
endif()
function(qx_add_fuzz_target name)
  if(NOT QX_FUZZ)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(fuzz-${name} ${ARG_SOURCES})
  target_link_libraries(fuzz-${name} PRIVATE qx_warnings ${ARG_DEPS} qx-test-identity)
  target_compile_options(fuzz-${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(fuzz-${name} PRIVATE -fsanitize=fuzzer)
  add_dependencies(qx-fuzz-targets fuzz-${name})
endfunction()

# qx_add_benchmark(<name> SOURCES ... [DEPS ...])
function(qx_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(bench-${name} ${ARG_SOURCES})
  target_link_libraries(bench-${name} PRIVATE qx_warnings ${ARG_DEPS} qx-test-identity benchmark::benchmark_main)
endfunction()
