# "make package": a Debian package that puts the program under /opt/hospodar (bin/, Dlls/,
# Napoveda/), its menu entry and icon where the desktop finds them, and depends on the
# Debian packages the program loads at run time.
install(FILES ${CMAKE_SOURCE_DIR}/app/hospodar.svg DESTINATION /usr/share/icons/hicolor/scalable/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME hospodar)
set(CPACK_PACKAGE_VENDOR "Lesovka")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Hospodar - rodinný rozpočet přehledně")
set(CPACK_PACKAGE_CONTACT "Hospodar <hospodar@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /opt/hospodar)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The installed program needs no debug information; stripped, the package is a fraction of
# the size and is compressed in seconds.
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libqt6core6, libqt6gui6, libqt6widgets6, libqt6network6, libqt6sql6, libqt6sql6-ibase, libqt6charts6, qt6-qpa-plugins, qt6-translations-l10n, libfbclient2, firebird3.0-server-core, firebird3.0-common, libxlsxwriter4")
include(CPack)
