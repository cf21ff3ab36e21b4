# What `cmake --install` puts in place: the program, its content under share/summit, the desktop
# entry, the icon theme's icons, the AppStream metainfo and the manual page.
include(GNUInstallDirs)

# The reverse-DNS name the desktop entry and the metainfo are known by; change it when the project
# has a home of its own.
set(SUMMIT_APP_ID "org.summitsolitaire.summit" CACHE STRING "Id of the desktop entry and the AppStream metainfo")
# The project has no website yet: a placeholder in the reserved .example domain. Publish the picture
# that the `screenshot` target makes and set this to its address.
set(SUMMIT_SCREENSHOT_URL "https://summit-solitaire.example/screenshots/level.png" CACHE STRING
    "Address of the screenshot the AppStream metainfo shows")
set(SUMMIT_RELEASE_DATE "2026-12-24")  # the day PROJECT_VERSION was released

# The program looks for its content at ../share/summit from its own folder.
file(RELATIVE_PATH summit_content_from_program ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/summit)
if(NOT summit_content_from_program STREQUAL "../share/summit")
  message(WARNING "An installed summit will not find its content: it looks in ../share/summit, "
                  "the install folders give ${summit_content_from_program}")
endif()

set(SUMMIT_DIST ${CMAKE_BINARY_DIR}/dist)
configure_file(${CMAKE_SOURCE_DIR}/dist/summit.desktop.in ${SUMMIT_DIST}/${SUMMIT_APP_ID}.desktop @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/dist/summit.metainfo.xml.in ${SUMMIT_DIST}/${SUMMIT_APP_ID}.metainfo.xml @ONLY)

set(summit_icons "")
foreach(size 16 32 48 64 128 256)
  list(APPEND summit_icons ${SUMMIT_DIST}/icons/${size}x${size}/apps/summit.png)
endforeach()
add_custom_command(OUTPUT ${summit_icons}
  COMMAND app_icons ${SUMMIT_DIST}/icons summit
  DEPENDS app_icons
  COMMENT "Drawing the icons")
add_custom_command(OUTPUT ${SUMMIT_DIST}/summit.6
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:summit> -DOUT=${SUMMIT_DIST}/summit.6 -DVERSION=${PROJECT_VERSION}
          -DDATE=${SUMMIT_RELEASE_DATE} -P ${CMAKE_SOURCE_DIR}/cmake/manpage.cmake
  DEPENDS summit ${CMAKE_SOURCE_DIR}/cmake/manpage.cmake
  COMMENT "Writing the manual page from summit --help")
add_custom_target(summit_dist ALL DEPENDS ${summit_icons} ${SUMMIT_DIST}/summit.6)

# The picture to publish at SUMMIT_SCREENSHOT_URL: a level in play, headless, 1280 × 720.
add_custom_target(screenshot
  COMMAND summit --headless --seed 7 --screen 1280x720 --script ${CMAKE_SOURCE_DIR}/dist/screenshot.script
          --screenshot ${SUMMIT_DIST}/screenshot.png
  DEPENDS summit ${CMAKE_SOURCE_DIR}/dist/screenshot.script
  VERBATIM
  COMMENT "Saving ${SUMMIT_DIST}/screenshot.png")

install(TARGETS summit RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/summit)
install(FILES ${SUMMIT_DIST}/${SUMMIT_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${SUMMIT_DIST}/${SUMMIT_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${SUMMIT_DIST}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${SUMMIT_DIST}/summit.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# An installed copy in a temporary folder, checked as a player's machine would use it (optimized
# builds only: the sanitizer build's program is not one to install).
if(NOT SUMMIT_SANITIZE)
  foreach(check files headless window validate)
    add_test(NAME install.${check} COMMAND ${CMAKE_SOURCE_DIR}/tests/install/check_install ${check} ${CMAKE_BINARY_DIR})
    set_tests_properties(install.${check} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
  endforeach()
endif()
