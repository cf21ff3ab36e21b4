# `cpack -G DEB` in the build folder makes a Debian package of what `cmake --install` installs.
set(CPACK_PACKAGE_NAME summit)
set(CPACK_PACKAGE_VENDOR "Summit Solitaire developers")
set(CPACK_PACKAGE_CONTACT "Summit Solitaire developers <summit@summit-solitaire.example>"
    CACHE STRING "The package's maintainer")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "solitaire game of card peaks on an island map of levels")
set(CPACK_PACKAGE_DESCRIPTION "Take any open card one rank above or below the top of the collected pile,
draw when nothing fits, and clear the desk before the draw pile runs out.
Levels lie along the paths of an island map, with streak coins, stars,
special cards, obstacles and boosters.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The linked libraries come from dpkg-shlibdeps; SDL_image and SDL_mixer are opened while the game
# runs, and the texts are drawn in DejaVu Sans, so those are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-image-2.0-0, libsdl2-mixer-2.0-0, fonts-dejavu-core")
include(CPack)

# The package unpacked into a clean folder, its dependencies checked, and a level played from it.
if(NOT SUMMIT_SANITIZE)
  add_test(NAME package.deb COMMAND ${CMAKE_SOURCE_DIR}/tests/install/check_install deb ${CMAKE_BINARY_DIR})
  set_tests_properties(package.deb PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
endif()
