# Helpers shared by every target of the project.

# Warnings apply to our own code only; third-party headers come in as SYSTEM.
add_library(pursuit_warnings INTERFACE)
target_compile_options(pursuit_warnings INTERFACE
  -Wall -Wextra -Wno-unused-parameter
  $<$<BOOL:${PURSUIT_WARNINGS_AS_ERRORS}>:-Werror>
  # Same results on every build: no fused multiply-add behind our back.
  -ffp-contract=off)
# GCC 12 reports std::string's inlined copies as out of bounds or overlapping where
# they are not (its bugs 105329 and 105651, worst at -O3 and with precompiled
# headers); they stay warnings there so a false one cannot stop a build.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(pursuit_warnings INTERFACE
    -Wno-error=array-bounds -Wno-error=restrict -Wno-error=stringop-overflow)
endif()

# Every file reads the standard library, fmt and the engine's maths (glm); parsing
# them once per target instead of once per file takes about a third off a clean build.
option(PURSUIT_PRECOMPILED_HEADERS "Precompile the headers every file of a target reads" ON)
set(pursuit_common_headers <algorithm> <array> <cmath> <cstdint> <functional> <memory>
  <optional> <string> <string_view> <unordered_map> <vector> <fmt/format.h>
  "${PROJECT_SOURCE_DIR}/src/engine/core/math.h")

# pursuit_precompile(TARGET [HEADERS...])
# The common headers, and HEADERS besides, precompiled for TARGET's own files.
function(pursuit_precompile target)
  if(PURSUIT_PRECOMPILED_HEADERS)
    target_precompile_headers(${target} PRIVATE ${pursuit_common_headers} ${ARGN})
  endif()
endfunction()

# pursuit_module(NAME DIR [DEPS ...])
# A static library from every .cpp below DIR. Modules are small so that one
# half-written module never stops the others from building.
function(pursuit_module name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
  else()
    add_library(${name} INTERFACE)
  endif()
  get_target_property(kind ${name} TYPE)
  if(kind STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARGN})
  else()
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARGN} PRIVATE pursuit_warnings)
    pursuit_precompile(${name})
  endif()
endfunction()

# pursuit_test(NAME DIR LIBS...)
# One GoogleTest program from every .cpp below tests/DIR, registered with CTest.
function(pursuit_test name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/tests/${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main
    pursuit_warnings)
  pursuit_precompile(${name} <gtest/gtest.h> <gmock/gmock.h>)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "PURSUIT_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

# pursuit_source_hash(TARGET HEADER CONSTANT FILES...)
# Gives TARGET a generated header HEADER (included by its bare name) holding
# CONSTANT, a hash of FILES that changes whenever one of them does. Caches key
# their entries with it, so results made by older code are made again.
function(pursuit_source_hash target header constant)
  set(out_dir ${CMAKE_CURRENT_BINARY_DIR}/generated/${target})
  set(out ${out_dir}/${header})
  string(REPLACE ";" "|" joined "${ARGN}")
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DOUT=${out} -DCONSTANT=${constant} -DFILES=${joined}
      -P ${PROJECT_SOURCE_DIR}/cmake/source_hash.cmake
    DEPENDS ${ARGN} ${PROJECT_SOURCE_DIR}/cmake/source_hash.cmake
    COMMENT "Hashing the sources of ${header}" VERBATIM)
  target_sources(${target} PRIVATE ${out})
  target_include_directories(${target} PRIVATE ${out_dir})
endfunction()
