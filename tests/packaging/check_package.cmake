# Builds the Debian package with the README's "make package" (into build-deb/ of the source
# tree, so that a package built before is only brought up to date), then:
# lintian finds no error and no warning; the files lie where Debian keeps them; the hand-named
# run-time dependencies and the computed ones are there; the menu entry starts /usr/bin/hospodar;
# the AppStream metadata validates. Last, "cmake --install" still lays out bin/ and Dlls/.
set(out ${SOURCE_DIR}/build-deb)
set(check ${BUILD_DIR}/package-check)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${ARGN} failed (${result}):\n${output}")
  endif()
  set(output "${output}" PARENT_SCOPE)
endfunction()

function(expect_in text what)
  foreach(item IN LISTS ARGN)
    string(FIND "${text}" "${item}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${what}: ${item} missing in:\n${text}")
    endif()
  endforeach()
endfunction()

# The compiler cache logs what the package's build took from it (the tree's objects, when the
# compile commands match) and what it compiled anew: shown with the time, to tell a slow run.
set(cache_log ${check}/ccache.log)
file(MAKE_DIRECTORY ${check})
file(REMOVE ${cache_log})
string(TIMESTAMP started "%s")
run(${CMAKE_COMMAND} -E env CCACHE_STATSLOG=${cache_log} make -C ${SOURCE_DIR} package)
string(TIMESTAMP finished "%s")
math(EXPR seconds "${finished} - ${started}")
message(STATUS "make package took ${seconds} s")
find_program(CCACHE ccache)
if(CCACHE AND EXISTS ${cache_log})
  execute_process(COMMAND ${CMAKE_COMMAND} -E env CCACHE_STATSLOG=${cache_log} ${CCACHE} --show-log-stats
                  OUTPUT_VARIABLE stats ERROR_VARIABLE stats)
  message(STATUS "the compiler cache in make package:\n${stats}")
endif()

set(deb ${out}/hospodar_${VERSION}_amd64.deb)
if(NOT EXISTS ${deb})
  message(FATAL_ERROR "make package left no ${deb}")
endif()

# Debian's checker: every error and warning fails; notes and pedantic hints are only shown.
execute_process(COMMAND lintian --tag-display-limit 0 ${deb} OUTPUT_VARIABLE verdict ERROR_VARIABLE verdict)
message(STATUS "lintian:\n${verdict}")
if(verdict MATCHES "(^|\n)[EW]: ")
  message(FATAL_ERROR "lintian finds errors or warnings in ${deb}")
endif()

run(dpkg-deb -c ${deb})
set(contents "${output}")
foreach(path ./usr/bin/hospodar
        ./usr/lib/hospodar/hlasky.so ./usr/lib/hospodar/uloziste.so ./usr/lib/hospodar/archivace.so
        ./usr/lib/hospodar/novinky.so ./usr/lib/hospodar/tabulky.so
        ./usr/share/doc/hospodar/Hospodar.pdf ./usr/share/doc/hospodar/Hospodar.html
        ./usr/share/doc/hospodar/obrazky/platby_prehled.png ./usr/share/doc/hospodar/copyright
        ./usr/share/doc/hospodar/changelog.gz
        ./usr/share/applications/hospodar.desktop ./usr/share/icons/hicolor/scalable/apps/hospodar.svg
        ./usr/share/metainfo/cz.lesovka.hospodar.metainfo.xml ./usr/share/man/man1/hospodar.1.gz)
  expect_in("${contents}" "the package's files" " ${path}\n")
endforeach()
# Nothing outside Debian's places: no /opt, no folder of the build tree's shape.
if(contents MATCHES " \\./opt/| \\./usr/Dlls/| \\./usr/Napoveda/")
  message(FATAL_ERROR "files outside Debian's places:\n${contents}")
endif()

run(dpkg-deb -f ${deb} Depends)
expect_in("${output}" "the dependencies"
          # computed by dpkg-shlibdeps from what is linked
          libc6 libqt6widgets6 libqt6charts6 libfbclient2 libxlsxwriter
          # named by hand: loaded at run time
          firebird3.0-server-core libqt6sql6-ibase qt6-translations-l10n)

set(unpacked ${check}/unpacked)
file(REMOVE_RECURSE ${unpacked})
file(MAKE_DIRECTORY ${unpacked})
run(dpkg-deb -x ${deb} ${unpacked})
file(READ ${unpacked}/usr/share/applications/hospodar.desktop desktop)
expect_in("${desktop}" "the menu entry" "Exec=/usr/bin/hospodar\n")
run(appstreamcli validate --no-net ${unpacked}/usr/share/metainfo/cz.lesovka.hospodar.metainfo.xml)

# "make install PREFIX=..." installs the build folder this way: the build tree's shape.
set(prefix ${check}/prefix)
file(REMOVE_RECURSE ${prefix})
run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})
foreach(path bin/hospodar Dlls/hlasky.so Dlls/uloziste.so Napoveda/Hospodar.pdf Napoveda/Hospodar.html
        Napoveda/obrazky/platba.png share/applications/hospodar.desktop share/metainfo/cz.lesovka.hospodar.metainfo.xml)
  if(NOT EXISTS ${prefix}/${path})
    message(FATAL_ERROR "cmake --install left no ${prefix}/${path}")
  endif()
endforeach()
