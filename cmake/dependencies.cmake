# Every library comes from Debian's packages (scripts/packages.txt).
find_package(PkgConfig REQUIRED)
find_package(fmt REQUIRED)
find_package(CLI11 REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(glm REQUIRED)
find_package(SDL2 REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
# The games service: storage engines, tokens, HTTP and JSON (libsodium also
# gives the SHA-256 digests of the save files).
pkg_check_modules(LIBPQ REQUIRED IMPORTED_TARGET libpq)
pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET libsodium)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
find_package(nlohmann_json REQUIRED)
find_package(Threads REQUIRED)

# Bullet's and stb's headers are not ours to keep warning-free.
add_library(pursuit_bullet INTERFACE)
target_include_directories(pursuit_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(pursuit_bullet INTERFACE ${BULLET_LINK_LIBRARIES})

find_path(PURSUIT_STB_INCLUDE_DIR stb_image_write.h PATH_SUFFIXES stb REQUIRED)
add_library(pursuit_stb INTERFACE)
target_include_directories(pursuit_stb SYSTEM INTERFACE ${PURSUIT_STB_INCLUDE_DIR})

# Tests and benchmarks are built where their libraries are there: the presets ask for
# them (and a missing library is then an error); a plain build takes them when found;
# a project that builds the game as its own part gets neither unless it asks.
if(PROJECT_IS_TOP_LEVEL)
  # Debian's GTest package file names the GMock libraries, and stops CMake with an
  # error when they are missing, so GMock is looked for first.
  find_path(PURSUIT_GMOCK_INCLUDE_DIR gmock/gmock.h)
  find_library(PURSUIT_GMOCK_LIBRARY gmock)
  if(PURSUIT_GMOCK_INCLUDE_DIR AND PURSUIT_GMOCK_LIBRARY)
    find_package(GTest QUIET)
  endif()
  find_package(benchmark QUIET)
  set(pursuit_tests_default ${GTest_FOUND})
  set(pursuit_bench_default ${benchmark_FOUND})
else()
  set(pursuit_tests_default OFF)
  set(pursuit_bench_default OFF)
endif()
option(PURSUIT_TESTS "Build the tests (needs GoogleTest and GMock)" ${pursuit_tests_default})
option(PURSUIT_BENCH "Build the benchmarks (needs Google Benchmark)" ${pursuit_bench_default})

if(PURSUIT_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(PURSUIT_BENCH)
  find_package(benchmark REQUIRED)
endif()

# The configure output says what this build holds, and why not when it leaves a part out.
foreach(part IN ITEMS TESTS BENCH)
  if(part STREQUAL "TESTS")
    set(what "tests")
    set(needs "GoogleTest and GMock (libgtest-dev, libgmock-dev)")
    set(found ${GTest_FOUND})
  else()
    set(what "benchmarks")
    set(needs "Google Benchmark (libbenchmark-dev)")
    set(found ${benchmark_FOUND})
  endif()
  if(PURSUIT_${part})
    message(STATUS "Pursuit: ${what} ON")
  elseif(NOT PROJECT_IS_TOP_LEVEL)
    message(STATUS "Pursuit: ${what} OFF (built as a part of ${CMAKE_PROJECT_NAME})")
  elseif(found)
    message(STATUS "Pursuit: ${what} OFF (PURSUIT_${part}=OFF)")
  else()
    message(STATUS "Pursuit: ${what} OFF (they need ${needs})")
  endif()
endforeach()
message(STATUS "Pursuit: warnings as errors ${PURSUIT_WARNINGS_AS_ERRORS}")
