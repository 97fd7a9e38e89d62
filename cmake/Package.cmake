# The Debian package: cpack -G DEB in the build folder, after a build. Its dependencies are read
# from the programs' and libraries' own links (dpkg-shlibdeps, in DebianDepends.cmake).
set(CPACK_PACKAGE_NAME tinctoria)
set(CPACK_PACKAGE_VENDOR "Tinctoria")
set(CPACK_PACKAGE_CONTACT "Tinctoria <tinctoria@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "recolours web graphics: Theme Tinctoria and Image Tinctoria")
set(CPACK_PACKAGE_DESCRIPTION "Theme Tinctoria recolours the pictures of FrontPage themes, Image Tinctoria \
single images, on stand-ins for the Windows, Office and FrontPage facilities they were written for.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_STRIP_FILES ON)
# The dependencies are read by dpkg-shlibdeps, but not by CPack's own call of it, which would add
# ldconfig to the maintainer scripts for the private libraries.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/DebianDepends.cmake)
# man-db shows tinctoria(1).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "man-db")
include(CPack)
