# The Debian package: cpack -G DEB in the build folder, after a build. Its dependencies are read
# from the programs' and libraries' own links (dpkg-shlibdeps).
set(CPACK_PACKAGE_NAME tinctoria)
set(CPACK_PACKAGE_VENDOR "Tinctoria")
set(CPACK_PACKAGE_CONTACT "Tinctoria <tinctoria@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "recolours web graphics: Theme Tinctoria and Image Tinctoria")
set(CPACK_PACKAGE_DESCRIPTION "Theme Tinctoria recolours the pictures of FrontPage themes, Image Tinctoria \
single images, on stand-ins for the Windows, Office and FrontPage facilities they were written for.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# The shared libraries of the package itself are found in the staged tree, not asked of dpkg.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_INSTALL_LIBDIR} ${TINCTORIA_INSTALL_MODULEDIR})
# man-db shows tinctoria(1).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "man-db")
include(CPack)
