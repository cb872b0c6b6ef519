# Where the browser build finds its libraries: the prefix tools/web-deps.sh
# built (NL_WEB_DEPS), searched ahead of emscripten's own system folder.
if(NOT NL_WEB_DEPS OR NOT EXISTS "${NL_WEB_DEPS}/lib")
  message(FATAL_ERROR "NL_WEB_DEPS='${NL_WEB_DEPS}' holds no libraries: `make web` builds them (tools/web-deps.sh)")
endif()
# Another build of the libraries (their versions moved): forget where the
# last one's were found.
if(DEFINED CACHE{NL_WEB_DEPS_FOUND} AND NOT NL_WEB_DEPS_FOUND STREQUAL NL_WEB_DEPS)
  get_cmake_property(cached CACHE_VARIABLES)
  foreach(v ${cached})
    if(v MATCHES "^(ICU_|SDL2|box2d_|glm_|nlohmann_json_|CLI11_|harfbuzz|freetype|Freetype|FREETYPE)")
      unset(${v} CACHE)
    endif()
  endforeach()
endif()
set(NL_WEB_DEPS_FOUND "${NL_WEB_DEPS}" CACHE INTERNAL "the libraries' prefix the last configure used")
list(PREPEND CMAKE_FIND_ROOT_PATH "${NL_WEB_DEPS}")
list(PREPEND CMAKE_PREFIX_PATH "${NL_WEB_DEPS}")
set(ICU_ROOT "${NL_WEB_DEPS}")
# The static builds name their targets X-static; the game links X.
foreach(lib SDL2 SDL2_image SDL2_ttf SDL2_mixer)
  find_package(${lib} REQUIRED CONFIG)
  if(NOT TARGET ${lib}::${lib} AND TARGET ${lib}::${lib}-static)
    add_library(${lib}::${lib} INTERFACE IMPORTED)
    set_target_properties(${lib}::${lib} PROPERTIES INTERFACE_LINK_LIBRARIES ${lib}::${lib}-static)
  endif()
endforeach()
find_package(ICU REQUIRED COMPONENTS uc i18n data)
