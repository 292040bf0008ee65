# Installation and packaging: the program, its desktop entry, its icon in the hicolor theme and its
# AppStream metainfo in their freedesktop places under the prefix, and a Debian package of the same
# tree whose dependencies dpkg-shlibdeps reads from the binary.
include(GNUInstallDirs)

# The desktop entry, the icon and the metainfo share one name, MIRDEX_APP_ID (CMakeLists.txt).
set(MIRDEX_ICON_SIZES 16 24 32 48)
set(MIRDEX_PACKAGE_MAINTAINER "Mirdex developers <mirdex@example.org>"
  CACHE STRING "The Maintainer field of the Debian package")

install(TARGETS mirdex RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${MIRDEX_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${MIRDEX_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size IN LISTS MIRDEX_ICON_SIZES)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/mirdex-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME ${MIRDEX_APP_ID}.png)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME mirdex)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${MIRDEX_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "twin-boom log-periodic dipole antenna calculator")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${MIRDEX_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The NEC-2 engine the simulation window runs as a program of its own, which dpkg-shlibdeps cannot
# see either; the reader of its output knows the output of 1.3. CPack adds the libraries' packages.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "nec2c (>= 1.3)")
# Not libraries, so dpkg-shlibdeps cannot find them: Qt's Russian translation, for «Да», «Нет» and
# «Отмена» on the standard buttons and a Russian print dialog, and the Tahoma face the layouts
# are measured in. The program runs without either, so apt installs them by default but need not.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-wine")
# CPack puts the summary on the Description line itself; this is the extended text below it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Computes the dimensions of a log-periodic dipole array built on a twin boom, whose\n\
two halves carry the element halves and form the feed line: boom spacing, estimated\n\
gain, boom length and a printable table of every element. The interface is in Russian.")
include(CPack)
