# Installation as a desktop program, and the Debian package made by CPack
# (`cpack -G DEB` in the build directory, or tools/package.sh).
#
# The program goes to bin/ with quillaro-menu, which the menu entry starts:
# it runs Quillaro in a folder of its own under the user's data directory,
# where the class and result files then live. The sounds are in the sound
# module, lib/quillaro/quillaro_sound.so, loaded when they are first turned
# on (installed by the root CMakeLists.txt).

include(GNUInstallDirs)

set(QUILLARO_PACKAGING_DIR ${CMAKE_CURRENT_LIST_DIR}/../packaging)
cmake_path(NORMAL_PATH QUILLARO_PACKAGING_DIR)

install(PROGRAMS ${QUILLARO_PACKAGING_DIR}/quillaro-menu DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${QUILLARO_PACKAGING_DIR}/quillaro.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${QUILLARO_PACKAGING_DIR}/icons/quillaro.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 48 64 128 256)
    install(FILES ${QUILLARO_PACKAGING_DIR}/icons/quillaro-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME quillaro.png)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillaro)
set(CPACK_PACKAGE_VENDOR Quillaro)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "apprentissage progressif de la multiplication")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"apprentissage progressif de la multiplication
 Quillaro apprend aux élèves de l'école primaire à multiplier pas à pas, sur
 14 niveaux de difficulté croissante, des quadrillages aux produits posés en
 colonnes. L'enseignant saisit ses classes et ses élèves et lit, imprime ou
 supprime leurs résultats.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Quillaro <quillaro@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# The Qt 6 libraries the program links (their plugins come with them), found
# by dpkg-shlibdeps, and the fonts that stand in for the Windows ones.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation")
include(CPack)

if(BUILD_TESTING)
    add_test(NAME packaging
             COMMAND ${QUILLARO_PACKAGING_DIR}/check_package.sh ${CMAKE_BINARY_DIR})
    set_tests_properties(packaging PROPERTIES TIMEOUT 300)
endif()
