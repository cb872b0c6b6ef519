# The browser build (the `web` preset, emscripten): included by the top-level
# CMakeLists.txt in place of the desktop's assets, tools and packaging.
#   build/web/ninelives.html .js .wasm .data .worker.js   the game for the browser,
#       with manifest.webmanifest, sw.js and icons/ beside it (the web app)
#   build/web/ninelives_node.js .wasm                      the headless runner under node,
#       reading real files (its trace is compared with the desktop's)
#   build/web/assets/                                      the packed assets both read
# The dependencies come from tools/web-deps.sh (NL_WEB_DEPS, its prefix).
include(ExternalProject)

set(NL_WEB ${CMAKE_SOURCE_DIR}/tools/web)
# Threads for the workers the game starts, exceptions as on the desktop, and
# tail calls for the sequences' symmetric hand-over between coroutines.
set(NL_WEB_FLAGS -pthread -fexceptions -mtail-call)
foreach(target nl_engine nl_game nl_app ninelives)
  # libc++ 13 still spells coroutines the experimental way (see platform/time/Coroutine.h).
  target_compile_options(${target} PRIVATE ${NL_WEB_FLAGS} -Wno-deprecated-experimental-coroutine)
endforeach()
target_link_libraries(nl_engine PRIVATE ICU::data)

# ---- the programs run while building, made for this machine ----
set(NL_HOST_DIR ${CMAKE_BINARY_DIR}/host)
set(NL_HOST_AUDIO ${CMAKE_BINARY_DIR}/host/audio)
ExternalProject_Add(nl_host_tools
  SOURCE_DIR ${NL_WEB}/host
  BINARY_DIR ${NL_HOST_DIR}
  CMAKE_ARGS -DCMAKE_C_COMPILER=cc -DCMAKE_CXX_COMPILER=c++ -DCMAKE_BUILD_TYPE=Release
             -DNL_HOST_AUDIO_OUT=${NL_HOST_AUDIO} -G Ninja
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS ${NL_HOST_DIR}/nl_icon_png)

# ---- assets: the desktop's tree, then packed for the web ----
set(NL_FULL_ASSETS ${CMAKE_BINARY_DIR}/assets-full)
set(NL_WEB_ASSETS ${CMAKE_BINARY_DIR}/assets)
file(GLOB_RECURSE NL_ASSET_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
file(GLOB NL_ICU_DATA ${NL_WEB_DEPS}/share/icu/icudt*l.dat)
if(NOT NL_ICU_DATA)
  message(FATAL_ERROR "no ICU data in ${NL_WEB_DEPS}/share/icu: run tools/web-deps.sh")
endif()
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/assets.stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${NL_FULL_ASSETS}
  COMMAND ${CMAKE_COMMAND} -DSRC=${CMAKE_SOURCE_DIR}/assets -DDST=${NL_FULL_ASSETS}
          -P ${CMAKE_SOURCE_DIR}/tools/copy_assets.cmake
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${NL_HOST_AUDIO} ${NL_FULL_ASSETS}/audio
  COMMAND ${NL_WEB}/pack-assets.sh ${NL_FULL_ASSETS} ${NL_ICU_DATA} ${CMAKE_SOURCE_DIR} ${NL_WEB_ASSETS}
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/assets.stamp
  DEPENDS ${NL_ASSET_SOURCES} ${NL_WEB}/pack-assets.sh ${NL_ICU_DATA} nl_host_tools
  COMMENT "Packing the assets for the web")
add_custom_target(nl_web_assets ALL DEPENDS ${CMAKE_BINARY_DIR}/assets.stamp)

# ---- the two programs ----
set(NL_WEB_LINK ${NL_WEB_FLAGS} -sPTHREAD_POOL_SIZE=8 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=256MB
    -sEXPORTED_RUNTIME_METHODS=FS,callMain -sMINIFY_HTML=0)
target_link_options(ninelives PRIVATE ${NL_WEB_LINK} -sENVIRONMENT=web,worker -lidbfs.js
  --preload-file ${NL_WEB_ASSETS}@/assets --shell-file ${NL_WEB}/shell.html
  --pre-js ${NL_WEB}/page.js
  # SDL's sound needs these kept (written inline on the command line they get mangled)
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${NL_WEB}/library-functions.json)
set_target_properties(ninelives PROPERTIES SUFFIX .html
  LINK_DEPENDS "${NL_WEB}/shell.html;${NL_WEB}/page.js;${CMAKE_BINARY_DIR}/assets.stamp")
add_dependencies(ninelives nl_web_assets)

add_executable(ninelives_node src/app/main.cpp)
target_link_libraries(ninelives_node PRIVATE nl_app)
target_compile_options(ninelives_node PRIVATE ${NL_WEB_FLAGS} -Wno-deprecated-experimental-coroutine)
target_link_options(ninelives_node PRIVATE ${NL_WEB_LINK} -sENVIRONMENT=node,worker -sNODERAWFS=1
  -sEXIT_RUNTIME=1 --pre-js ${NL_WEB}/node.js)
set_target_properties(ninelives_node PROPERTIES LINK_DEPENDS ${NL_WEB}/node.js)
add_dependencies(ninelives_node nl_web_assets)

add_executable(nl_text_check ${NL_WEB}/TextCheck.cpp)
target_link_libraries(nl_text_check PRIVATE nl_engine ICU::uc ICU::i18n ICU::data)
target_compile_options(nl_text_check PRIVATE ${NL_WEB_FLAGS})
target_link_options(nl_text_check PRIVATE ${NL_WEB_LINK} -sENVIRONMENT=node,worker -sNODERAWFS=1 -sEXIT_RUNTIME=1)

# ---- the web app around the game: manifest, service worker, icons ----
set(NL_WEB_ICONS)
foreach(size 192 512)
  set(png ${CMAKE_BINARY_DIR}/icons/icon-${size}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons
    COMMAND ${NL_HOST_DIR}/nl_icon_png ${CMAKE_SOURCE_DIR}/packaging/ninelives.svg ${size} ${png}
    DEPENDS nl_host_tools ${CMAKE_SOURCE_DIR}/packaging/ninelives.svg VERBATIM)
  list(APPEND NL_WEB_ICONS ${png})
endforeach()
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/manifest.webmanifest ${CMAKE_BINARY_DIR}/sw.js
  COMMAND ${CMAKE_COMMAND} -DOUT=${CMAKE_BINARY_DIR} -DSRC=${NL_WEB} -DVERSION=${PROJECT_VERSION}
          -DNAME=${PROJECT_NAME} -P ${NL_WEB}/WebApp.cmake
  DEPENDS ninelives ${NL_WEB_ICONS} ${NL_WEB}/WebApp.cmake ${NL_WEB}/sw.js.in ${NL_WEB}/manifest.webmanifest.in
  COMMENT "Writing the web app's manifest and service worker")
add_custom_target(nl_web_app ALL DEPENDS ${NL_WEB_ICONS} ${CMAKE_BINARY_DIR}/manifest.webmanifest
                                         ${CMAKE_BINARY_DIR}/sw.js)
