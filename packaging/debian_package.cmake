# The Debian package that scripts/package makes with CPack: the installed tree
# under /usr, its library dependencies read off the binaries by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kavelto)
set(CPACK_PACKAGE_VENDOR "The Kavelto developers")
set(CPACK_PACKAGE_CONTACT "The Kavelto developers <developers@kavelto.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "start-up controller: starts the programs of a list after a countdown")
set(CPACK_PACKAGE_DESCRIPTION
    "Kavelto keeps lists of the programs to start when the session begins, each\n"
    "with On/Off, Min/Max and a working folder. It counts down a few seconds,\n"
    "then starts every entry that is On, in order. It can start with the desktop\n"
    "session and take over the desktop's own autostart entries.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The host's opener stands in for Notepad and Write; the windows are laid out
# for the widths of the Liberation faces, and Qt's catalogues give its own
# buttons and file dialogs in French.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "xdg-utils")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation2, qt6-translations-l10n")
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/without_ldconfig_calls.cmake)
include(CPack)
