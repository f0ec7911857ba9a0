# What "cmake --install" lays out besides the program, the maker's libraries and the manual:
# the icon and the AppStream metadata, where the desktop and software centres find them.
# The Debian package (debian/, "make package") installs through these same rules.

# Installs a file into share/<subdir> of the prefix chosen at install time (file(INSTALL) adds
# DESTDIR by itself); a program under /opt puts it under /usr/share, where the desktop looks, as
# its menu entry (app/CMakeLists.txt).
function(hospodar_install_shared file subdir)
  install(CODE "
    if(CMAKE_INSTALL_PREFIX MATCHES \"^/opt/\")
      set(share \"/usr/share\")
    else()
      set(share \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}\")
    endif()
    file(INSTALL \"${file}\" DESTINATION \"\${share}/${subdir}\")
  ")
endfunction()

hospodar_install_shared(${CMAKE_SOURCE_DIR}/app/hospodar.svg icons/hicolor/scalable/apps)
hospodar_install_shared(${CMAKE_SOURCE_DIR}/app/cz.lesovka.hospodar.metainfo.xml metainfo)
