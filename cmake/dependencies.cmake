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

add_library(pursuit_stb INTERFACE)
target_include_directories(pursuit_stb SYSTEM INTERFACE /usr/include/stb)

if(PURSUIT_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(PURSUIT_BENCH)
  find_package(benchmark REQUIRED)
endif()
