# Every outside library comes from Debian's packages (scripts/install-deps.sh).
find_package(PkgConfig REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(fmt REQUIRED)
find_package(spdlog REQUIRED)
find_package(glm REQUIRED)
find_package(OpenGL REQUIRED)
find_package(Threads REQUIRED)

# Debian's BulletConfig.cmake has relative include dirs and names a library that is not shipped:
# CMake's own find module works.
find_package(Bullet MODULE REQUIRED)
add_library(boltcart_bullet INTERFACE)
target_include_directories(boltcart_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(boltcart_bullet INTERFACE ${BULLET_LIBRARIES})

# stb ships its implementations compiled in libstb.so: never define *_IMPLEMENTATION.
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
# Dear ImGui for the debug console: libimgui.a holds the core and the SDL2 and OpenGL3 back ends.
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)

# The benchmarks share the tests' fixtures, which use GoogleTest.
if(BOLTCART_TESTS OR BOLTCART_BENCH)
  find_package(GTest REQUIRED)
endif()
if(BOLTCART_BENCH)
  find_package(benchmark REQUIRED)
endif()
