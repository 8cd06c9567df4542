# Build helpers shared by every layer.

find_program(QX_CCACHE ccache)
if(QX_CCACHE)
  set(CMAKE_C_COMPILER_LAUNCHER ${QX_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${QX_CCACHE})
endif()

# Source paths in error sites and traces are relative to the repository root.
add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}/=)

if(QX_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()

add_library(qx_warnings INTERFACE)
target_compile_options(qx_warnings INTERFACE -Wall -Wextra -Werror)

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

# qx_add_library(<name> SOURCES ... [DEPS ...] [PRIVATE_DEPS ...])
# A static, position-independent library `qx-<name>` of one layer. Its headers are found from the
# repository root ("foundation/qxerr/Status.h").
function(qx_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(qx-${name} STATIC ${ARG_SOURCES})
  target_include_directories(qx-${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(qx-${name} PUBLIC ${ARG_DEPS} PRIVATE qx_warnings ${ARG_PRIVATE_DEPS})
endfunction()

# qx_add_test(<name> SOURCES ... [DEPS ...])
# One GoogleTest executable `test-<name>`, registered with CTest test by test.
function(qx_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(test-${name} ${ARG_SOURCES})
  target_link_libraries(test-${name} PRIVATE qx_warnings ${ARG_DEPS} qx-test-identity GTest::gmock GTest::gtest_main)
  gtest_discover_tests(test-${name} DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT 120)
endfunction()

# qx_add_benchmark(<name> SOURCES ... [DEPS ...])
function(qx_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(bench-${name} ${ARG_SOURCES})
  target_link_libraries(bench-${name} PRIVATE qx_warnings ${ARG_DEPS} qx-test-identity benchmark::benchmark_main)
endfunction()
