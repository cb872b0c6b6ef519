# The desktop release: what `cmake --install` puts under the prefix and the
# Debian package CPack makes of it (`make package`).
#   <prefix>/games/ninelives                        the binary
#   <prefix>/share/ninelives/                       its assets
#   <prefix>/share/applications/ID.desktop          the menu entry
#   <prefix>/share/metainfo/ID.metainfo.xml         the software centre's page
#   <prefix>/share/icons/hicolor/*/apps/ID.{svg,png} the icon, drawn and at 48..256
#   <prefix>/share/man/man6/ninelives.6.gz          the manual page
#   <prefix>/share/doc/ninelives/{copyright,changelog.gz}
set(NL_PACKAGING ${CMAKE_SOURCE_DIR}/packaging)
set(NL_PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)
# The homepage is the share link of assets/project.json, where the game's
# addresses are set: the software centre's page and the package name it, with
# the screenshots it hosts, only once it is set.
file(READ ${CMAKE_SOURCE_DIR}/assets/project.json NL_PROJECT_SETTINGS)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/project.json)
string(REGEX MATCH "\"shareLink\": \"([^\"]*)\"" NL_SHARE_LINK "${NL_PROJECT_SETTINGS}")
set(NL_HOMEPAGE "${CMAKE_MATCH_1}")
set(NL_METAINFO_HOMEPAGE "")
set(NL_METAINFO_SCREENSHOTS "")
if(NL_HOMEPAGE)
  set(NL_METAINFO_HOMEPAGE "\n  <url type=\"homepage\">${NL_HOMEPAGE}</url>")
  set(shots "${NL_HOMEPAGE}/raw/main/packaging/screenshots")
  string(CONCAT NL_METAINFO_SCREENSHOTS "  <screenshots>\n"
    "    <screenshot type=\"default\">\n      <caption>The street at night</caption>\n"
    "      <image>${shots}/street.png</image>\n    </screenshot>\n"
    "    <screenshot>\n      <caption>The cat jumps under its rain shield</caption>\n"
    "      <image>${shots}/jump.png</image>\n    </screenshot>\n  </screenshots>\n")
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${NL_HOMEPAGE})
endif()
set(NL_INSTALL_ASSETS "/usr/${NL_INSTALL_ASSETDIR}")

configure_file(${NL_PACKAGING}/${NL_APP_ID}.metainfo.xml.in ${NL_PACKAGING_OUT}/${NL_APP_ID}.metainfo.xml @ONLY)
# The manual's synopsis and options come from the binary's own table of flags
# (nl_manpage fills them in), so that the manual cannot miss a flag.
set(NL_MAN_SYNOPSIS "@NL_MAN_SYNOPSIS@")
set(NL_MAN_OPTIONS "@NL_MAN_OPTIONS@")
configure_file(${NL_PACKAGING}/ninelives.6.in ${NL_PACKAGING_OUT}/ninelives.6.in @ONLY)
add_executable(nl_manpage tools/manpage/ManPage.cpp)
target_link_libraries(nl_manpage PRIVATE nl_app)
add_custom_command(OUTPUT ${NL_PACKAGING_OUT}/ninelives.6
  COMMAND nl_manpage ${NL_PACKAGING_OUT}/ninelives.6.in ${NL_PACKAGING_OUT}/ninelives.6
  DEPENDS nl_manpage ${NL_PACKAGING_OUT}/ninelives.6.in VERBATIM)
configure_file(${NL_PACKAGING}/changelog.in ${NL_PACKAGING_OUT}/changelog @ONLY)

# The icon in the theme's sizes, rasterised from the drawn one.
add_executable(nl_icon_png tools/icon-png/IconPng.cpp)
target_link_libraries(nl_icon_png PRIVATE SDL2::SDL2 SDL2_image::SDL2_image)
set(NL_ICON_SIZES 48 64 128 256)
set(NL_PACKAGING_FILES)
foreach(size ${NL_ICON_SIZES})
  set(png ${NL_PACKAGING_OUT}/icons/${size}/${NL_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${NL_PACKAGING_OUT}/icons/${size}
    COMMAND nl_icon_png ${NL_PACKAGING}/ninelives.svg ${size} ${png}
    DEPENDS nl_icon_png ${NL_PACKAGING}/ninelives.svg VERBATIM)
  list(APPEND NL_PACKAGING_FILES ${png})
  install(FILES ${png} DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()
# Debian wants the manual page and the changelog compressed, without a time stamp.
foreach(name ninelives.6 changelog)
  add_custom_command(OUTPUT ${NL_PACKAGING_OUT}/${name}.gz
    COMMAND sh -c "gzip -9nc '${NL_PACKAGING_OUT}/${name}' > '${NL_PACKAGING_OUT}/${name}.gz'"
    DEPENDS ${NL_PACKAGING_OUT}/${name} VERBATIM)
  list(APPEND NL_PACKAGING_FILES ${NL_PACKAGING_OUT}/${name}.gz)
endforeach()
add_custom_target(nl_packaging ALL DEPENDS ${NL_PACKAGING_FILES})

install(TARGETS ninelives RUNTIME DESTINATION ${NL_INSTALL_BINDIR})
install(DIRECTORY ${NL_ASSET_OUT}/ DESTINATION ${NL_INSTALL_ASSETDIR})
install(FILES ${NL_PACKAGING}/${NL_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${NL_PACKAGING_OUT}/${NL_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${NL_PACKAGING}/ninelives.svg DESTINATION share/icons/hicolor/scalable/apps RENAME ${NL_APP_ID}.svg)
install(FILES ${NL_PACKAGING_OUT}/ninelives.6.gz DESTINATION share/man/man6)
install(FILES ${NL_PACKAGING}/copyright ${NL_PACKAGING_OUT}/changelog.gz DESTINATION share/doc/ninelives)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ninelives)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Nine Lives developers")
set(CPACK_PACKAGE_CONTACT ${NL_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "endless runner with a cat and three shields")
set(CPACK_PACKAGE_DESCRIPTION "A cat runs down a street that never ends: jump the trash cans, raise the
rain, dog or alien shield at the right moment and catch birds for life shards.
Played with the keyboard, a gamepad or the mouse.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${NL_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The package's architecture is the compiler's target, not the build machine's
# (CPack asks dpkg for the latter, so a cross-built package would say amd64).
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -dumpmachine
  OUTPUT_VARIABLE NL_TARGET_TRIPLET OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
find_program(NL_DPKG_ARCHITECTURE dpkg-architecture)
if(NL_TARGET_TRIPLET AND NL_DPKG_ARCHITECTURE)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env CC=${CMAKE_C_COMPILER}
                          ${NL_DPKG_ARCHITECTURE} -t ${NL_TARGET_TRIPLET} -q DEB_HOST_ARCH
    OUTPUT_VARIABLE CPACK_DEBIAN_PACKAGE_ARCHITECTURE OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
