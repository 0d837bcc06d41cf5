# Installation as a desktop program, and the Debian package made by CPack
# (`cpack -G DEB` in the build directory, or tools/package.sh).
#
# The program goes to bin/ with quillaro-menu, which the menu entry starts:
# it runs Quillaro in a folder of its own under the user's data directory,
# where the class and result files then live. The help is inside the
# program; the sounds, the progress chart, the printer and the zip archives
# are in four modules, lib/<multiarch>/quillaro/quillaro_sound.so,
# quillaro_charts.so, quillaro_print.so and quillaro_archive.so, loaded when
# first needed (installed by the root CMakeLists.txt). Beside them: the menu entry and the AppStream metainfo
# (both named by the application id), the icons, the French manual pages,
# the licence and the changelog. `cmake --install` installs exactly what the
# package holds.

include(GNUInstallDirs)

set(QUILLARO_PACKAGING_DIR ${CMAKE_CURRENT_LIST_DIR}/../packaging)
cmake_path(NORMAL_PATH QUILLARO_PACKAGING_DIR)

# Who answers for the package (Debian's Maintainer field, also the signature
# of the changelog): set it with -DQUILLARO_MAINTAINER="Nom <adresse>".
set(QUILLARO_MAINTAINER "Équipe Quillaro <contact@quillaro.fr>" CACHE STRING
    "Maintainer of the Debian package: \"Name <address>\"")
# The project's web address; the metainfo's screenshots are published under
# it, as captures/<name>.png (the files of packaging/captures/).
set(QUILLARO_HOMEPAGE "https://quillaro.fr" CACHE STRING "Web address of the project")
set(QUILLARO_APP_ID fr.quillaro.Quillaro)
set(QUILLARO_RELEASE_DATE 2026-12-13)

# Files made at build time: the changelog and manual pages compressed as
# Debian wants them (gzip -9n, no name or time stamp inside), the metainfo
# with its addresses filled in.
set(QUILLARO_GENERATED ${CMAKE_BINARY_DIR}/packaging)
configure_file(${QUILLARO_PACKAGING_DIR}/changelog ${QUILLARO_GENERATED}/changelog @ONLY)
# The screenshots' sizes, read from the PNG files themselves (the width and
# height of the IHDR chunk, bytes 16 to 23): QUILLARO_CAPTURE_<name>_WIDTH
# and _HEIGHT. A new capture re-runs the configuration.
foreach(capture IN ITEMS debut niveau aide)
    set(png ${QUILLARO_PACKAGING_DIR}/captures/${capture}.png)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${png})
    file(READ ${png} header OFFSET 16 LIMIT 8 HEX)
    string(SUBSTRING "${header}" 0 8 width)
    string(SUBSTRING "${header}" 8 8 height)
    math(EXPR QUILLARO_CAPTURE_${capture}_WIDTH "0x${width}")
    math(EXPR QUILLARO_CAPTURE_${capture}_HEIGHT "0x${height}")
endforeach()
configure_file(${QUILLARO_PACKAGING_DIR}/${QUILLARO_APP_ID}.metainfo.xml.in
               ${QUILLARO_GENERATED}/${QUILLARO_APP_ID}.metainfo.xml @ONLY)
set(QUILLARO_COMPRESSED)
foreach(source IN ITEMS ${QUILLARO_GENERATED}/changelog
                        ${QUILLARO_PACKAGING_DIR}/man/quillaro.1
                        ${QUILLARO_PACKAGING_DIR}/man/quillaro-menu.1)
    cmake_path(GET source FILENAME name)
    add_custom_command(OUTPUT ${QUILLARO_GENERATED}/${name}.gz
                       COMMAND gzip -9n -c ${source} > ${QUILLARO_GENERATED}/${name}.gz
                       DEPENDS ${source} VERBATIM)
    list(APPEND QUILLARO_COMPRESSED ${QUILLARO_GENERATED}/${name}.gz)
endforeach()
add_custom_target(quillaro_packaging_files ALL DEPENDS ${QUILLARO_COMPRESSED})

install(PROGRAMS ${QUILLARO_PACKAGING_DIR}/quillaro-menu DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${QUILLARO_PACKAGING_DIR}/${QUILLARO_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${QUILLARO_GENERATED}/${QUILLARO_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${QUILLARO_PACKAGING_DIR}/icons/quillaro.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 22 32 48 64 128 256)
    install(FILES ${QUILLARO_PACKAGING_DIR}/icons/quillaro-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME quillaro.png)
endforeach()
install(FILES ${QUILLARO_GENERATED}/quillaro.1.gz ${QUILLARO_GENERATED}/quillaro-menu.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${QUILLARO_PACKAGING_DIR}/copyright ${QUILLARO_GENERATED}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quillaro)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillaro)
set(CPACK_PACKAGE_VENDOR Quillaro)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# The synopsis, then one wrapped paragraph (CPack puts the synopsis first
# and indents each line by one space).
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "apprentissage progressif de la multiplication")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"Quillaro apprend aux élèves de l'école primaire à multiplier pas à pas, sur
14 niveaux de difficulté croissante : lire un produit sur un quadrillage,
les tables de multiplication, puis les produits posés en colonnes avec
produits partiels, retenues et virgule. Chaque série de cinq produits offre
aide et correction et donne un score sur 100. L'enseignant saisit ses
classes et ses élèves et, avec un mot de passe, lit, imprime ou supprime
leurs résultats.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${QUILLARO_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${QUILLARO_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# The Qt 6 libraries the program and its modules link (their plugins come
# with them) and libzip (libzip4) of the archive module, found by
# dpkg-shlibdeps, and the fonts that stand in for the Windows ones.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, qt6-translations-l10n")
include(CPack)

if(BUILD_TESTING)
    add_test(NAME packaging
             COMMAND ${QUILLARO_PACKAGING_DIR}/check_package.sh ${CMAKE_BINARY_DIR})
    set_tests_properties(packaging PROPERTIES TIMEOUT 300)
endif()
