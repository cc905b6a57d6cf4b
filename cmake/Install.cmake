# What `cmake --install` lays out and what `cpack -G DEB` packs: the two programs, the desktop
# entry, the icon in the hicolor theme and the AppStream metainfo, all under one application id.
include(GNUInstallDirs)

# ORVO_APP_ID (cmake/Settings.cmake) names the desktop file, the icon and the metainfo.
set(ORVO_CLIENT_NAME "orvotally")
set(ORVO_HOMEPAGE "https://${ORVO_WEBSITE_HOST}/")
# The day this version was released; move it together with project(VERSION).
set(ORVO_RELEASE_DATE "2026-12-15")

install(TARGETS orvotally orvotally-sandbox RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Every symbol bound at start, as Debian's hardening asks (lintian: hardening-no-bindnow); the
# client's start measured the same with it (LD_BIND_NOW=1) as without.
set_property(TARGET orvotally orvotally-sandbox APPEND PROPERTY LINK_OPTIONS "LINKER:-z,now")

set(ORVO_PACKAGING_OUT ${PROJECT_BINARY_DIR}/packaging)
configure_file(packaging/${ORVO_APP_ID}.desktop.in ${ORVO_PACKAGING_OUT}/${ORVO_APP_ID}.desktop @ONLY)
configure_file(packaging/${ORVO_APP_ID}.metainfo.xml.in ${ORVO_PACKAGING_OUT}/${ORVO_APP_ID}.metainfo.xml @ONLY)
install(FILES ${ORVO_PACKAGING_OUT}/${ORVO_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${ORVO_PACKAGING_OUT}/${ORVO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The drawing for any size, and the sizes rendered by scripts/make-assets.sh for crisp small icons.
set(ORVO_ICON_DIR ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES assets/src/app-icon.svg DESTINATION ${ORVO_ICON_DIR}/scalable/apps RENAME ${ORVO_APP_ID}.svg)
file(GLOB ORVO_ICON_PNGS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/icons/app-icon-*.png)
foreach(png IN LISTS ORVO_ICON_PNGS)
  string(REGEX REPLACE ".*app-icon-([0-9]+)\\.png$" "\\1" px "${png}")
  install(FILES ${png} DESTINATION ${ORVO_ICON_DIR}/${px}x${px}/apps RENAME ${ORVO_APP_ID}.png)
endforeach()

# --- Manual pages, copyright and changelog ----------------------------------------------------
# The pages are written by hand from the programs' --help, with the built-in values filled in;
# scripts/check-package.sh fails when a page and its program's --help list different options.
# The pages and the changelog are compressed when the project is configured, so they are there
# for `cmake --install` and cpack whichever targets were built.
function(orvo_gzip source target)
  if(${source} IS_NEWER_THAN ${target})
    # -n keeps the file's name and time out of the header, so the same text gives the same bytes.
    execute_process(COMMAND gzip -9 -n -c ${source} OUTPUT_FILE ${target} RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "gzip could not compress ${source} into ${target}: ${failed}")
    endif()
  endif()
endfunction()

foreach(page orvotally orvotally-sandbox)
  configure_file(packaging/man/${page}.1.in ${ORVO_PACKAGING_OUT}/${page}.1 @ONLY)
  orvo_gzip(${ORVO_PACKAGING_OUT}/${page}.1 ${ORVO_PACKAGING_OUT}/${page}.1.gz)
  install(FILES ${ORVO_PACKAGING_OUT}/${page}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

# LICENSE says the terms once; the copyright file repeats its text and its SPDX identifier, which
# the metainfo's project_license must match (scripts/check-package.sh compares all three).
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE
                                                      ${PROJECT_SOURCE_DIR}/packaging/changelog)
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license_text)
if(NOT license_text MATCHES "SPDX-License-Identifier: ([^\n]+)")
  message(FATAL_ERROR "LICENSE has no SPDX-License-Identifier line")
endif()
set(ORVO_LICENSE "${CMAKE_MATCH_1}")
string(REGEX REPLACE "SPDX-License-Identifier: [^\n]+" "" license_text "${license_text}")
string(STRIP "${license_text}" license_text)
# A licence's text in the copyright format: each line indented by a space, an empty one as " .".
string(REPLACE "\n\n" "\n.\n" license_text "${license_text}")
string(REPLACE "\n" "\n " license_text "${license_text}")
set(ORVO_LICENSE_TEXT " ${license_text}")

set(ORVO_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/${ORVO_CLIENT_NAME})
set(CPACK_PACKAGE_CONTACT "Orvotally <${ORVO_SUPPORT_EMAIL}>")
configure_file(packaging/copyright.in ${ORVO_PACKAGING_OUT}/copyright @ONLY)
install(FILES ${ORVO_PACKAGING_OUT}/copyright DESTINATION ${ORVO_DOC_DIR})
# The package's version has no Debian revision (the project packages itself), so the package is
# native and its changelog goes by the plain name. The top entry's version is project(VERSION).
orvo_gzip(${PROJECT_SOURCE_DIR}/packaging/changelog ${ORVO_PACKAGING_OUT}/changelog.gz)
install(FILES ${ORVO_PACKAGING_OUT}/changelog.gz DESTINATION ${ORVO_DOC_DIR})
# lintian reads these from the installed package; each says why beside it.
install(FILES packaging/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME ${ORVO_CLIENT_NAME})

# --- Debian package -----------------------------------------------------------------------------
set(CPACK_PACKAGE_NAME ${ORVO_CLIENT_NAME})
set(CPACK_PACKAGE_VENDOR "Orvotally")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "desktop client for paying bills with Orvotally")
# Lines of the package's long description, as dpkg shows them (kept under 80 columns).
set(CPACK_PACKAGE_DESCRIPTION
"Keep a bill profile of billers with their due dates, see them on a calendar,
and pay a bill by card or from the Orvo Wallet.
Includes orvotally-sandbox, a local stand-in of the Orvotally service with
demo data.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_ORVO_STRIP ${CMAKE_STRIP})
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/strip-sections.cmake)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${ORVO_HOMEPAGE})
# Linked libraries are found by dpkg-shlibdeps. Qt loads plugins at run time, out of its sight; the
# X11 platform plugin, OpenSSL and a font come with the Qt libraries' own dependencies, the SQLite
# driver of the sandbox and the icons' font (read from its file) do not. Biller logos in rarer
# formats need the recommended plug-ins, and Qt's own texts (its dialogs' buttons, the fields'
# menus) in Spanish its translations; our own translations are built into the program. Without the suggested Wayland plug-in the window opens
# through XWayland, which Qt Quick need not come for.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite, fonts-material-design-icons-iconfont")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-image-formats-plugins, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "qt6-wayland")
include(CPack)
