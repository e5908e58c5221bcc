# The browser build's libraries, built by scripts/web-deps into ZV_WEB_DEPS (a prefix outside the
# checkout), under the same target names the desktop build gets from Debian's packages, so the
# layers link them alike. Only what the browser program needs: no CLI11, GoogleTest or Benchmark.
if(NOT ZV_WEB_DEPS OR NOT EXISTS "${ZV_WEB_DEPS}/.complete")
  message(FATAL_ERROR "ZV_WEB_DEPS must name the prefix scripts/web-deps built (got '${ZV_WEB_DEPS}'); "
                      "scripts/setup web builds it and configures this preset")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH "${ZV_WEB_DEPS}")
list(APPEND CMAKE_PREFIX_PATH "${ZV_WEB_DEPS}")

# Emscripten's own SDL2 config would give its port, which cannot be downloaded here.
find_package(SDL2 CONFIG REQUIRED PATHS "${ZV_WEB_DEPS}/lib/cmake/SDL2" NO_DEFAULT_PATH)
find_package(SDL2_ttf CONFIG REQUIRED PATHS "${ZV_WEB_DEPS}/lib/cmake/SDL2_ttf" NO_DEFAULT_PATH)
find_package(SDL2_mixer CONFIG REQUIRED PATHS "${ZV_WEB_DEPS}/lib/cmake/SDL2_mixer" NO_DEFAULT_PATH)
find_package(kissfft CONFIG REQUIRED COMPONENTS STATIC float PATHS "${ZV_WEB_DEPS}/lib/cmake/kissfft" NO_DEFAULT_PATH)
foreach(lib SDL2_ttf SDL2_mixer)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} INTERFACE IMPORTED)
    set_target_properties(${lib}::${lib} PROPERTIES INTERFACE_LINK_LIBRARIES ${lib}::${lib}-static)
  endif()
endforeach()

# A static library of the prefix under a desktop target name.
function(zv_web_library target lib)
  add_library(${target} STATIC IMPORTED)
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION "${ZV_WEB_DEPS}/lib/${lib}"
                                             INTERFACE_INCLUDE_DIRECTORIES "${ZV_WEB_DEPS}/include;${ARGN}")
endfunction()
zv_web_library(SQLite::SQLite3 libsqlite3.a)
zv_web_library(PkgConfig::STB libstb.a)
zv_web_library(PkgConfig::IMGUI libimgui.a "${ZV_WEB_DEPS}/include/imgui")
set_target_properties(PkgConfig::IMGUI PROPERTIES INTERFACE_LINK_LIBRARIES SDL2::SDL2)

# Header-only libraries, copied from their Debian packages into the prefix.
foreach(target glm::glm nlohmann_json::nlohmann_json CLI11::CLI11)
  add_library(${target} INTERFACE IMPORTED)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${ZV_WEB_DEPS}/include")
endforeach()

# GoogleTest, built by scripts/web-deps with the same exception model as the game.
find_package(GTest CONFIG REQUIRED PATHS "${ZV_WEB_DEPS}/lib/cmake/GTest" NO_DEFAULT_PATH)

# Exceptions in WebAssembly's own form (the default build turns them into aborts).
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
