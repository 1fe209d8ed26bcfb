# Installation (cmake --install) et paquet Debian (cpack -G DEB).
include(GNUInstallDirs)

set(KRT_ID "fr.krt.arbitre")  # identifiant de bureau : entrée .desktop et métadonnées AppStream
set(KRT_DATA ${PROJECT_SOURCE_DIR}/data)

install(TARGETS krt-verif RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(PROGRAMS outils/krt-courrier DESTINATION ${CMAKE_INSTALL_BINDIR})
if(NOT KRT_SANS_QT)
  install(TARGETS krt-arbitre RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${KRT_DATA}/${KRT_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${KRT_DATA}/${KRT_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(FILES ${KRT_DATA}/krt-arbitre.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  set(KRT_PAGES krt-arbitre krt-verif krt-courrier)
else()
  set(KRT_PAGES krt-verif krt-courrier)
endif()

# Pages de manuel compressées comme le veut Debian (gzip -9n : sans date, reproductible).
# Le programme ne parle que français : la page française sert aussi hors locale française.
foreach(page ${KRT_PAGES})
  set(gz ${CMAKE_CURRENT_BINARY_DIR}/man/${page}.1.gz)
  add_custom_command(OUTPUT ${gz}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/man
    COMMAND gzip -9nc ${KRT_DATA}/man/${page}.1 > ${gz}
    DEPENDS ${KRT_DATA}/man/${page}.1 VERBATIM)
  list(APPEND KRT_PAGES_GZ ${gz})
endforeach()
add_custom_target(krt_pages_man ALL DEPENDS ${KRT_PAGES_GZ})
install(FILES ${KRT_PAGES_GZ} DESTINATION ${CMAKE_INSTALL_MANDIR}/fr/man1)
install(FILES ${KRT_PAGES_GZ} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# Le championnat d'exemple, octet pour octet (Windows-1252, CR LF), sauf la ligne après
# [REP] de krt.ini : le dossier installé lui-même (à root), jamais un dossier partagé
# comme /tmp où un autre utilisateur poserait son krt.ini (et son client de courrier).
install(DIRECTORY exemple/ DESTINATION ${CMAKE_INSTALL_DATADIR}/krt-arbitre/exemple
        PATTERN krt.ini EXCLUDE)
install(CODE "set(KRT_INI_SOURCE \"${PROJECT_SOURCE_DIR}/exemple/krt.ini\")
  set(KRT_INI_BROUILLON \"${CMAKE_CURRENT_BINARY_DIR}/exemple/krt.ini\")
  set(KRT_INI_DOSSIER \"${CMAKE_INSTALL_DATADIR}/krt-arbitre/exemple\")")
install(SCRIPT cmake/exemple_ini.cmake)
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/krt-arbitre)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME krt-arbitre)
set(CPACK_PACKAGE_VENDOR "KRT Arbitre")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "bureau de l'arbitre d'un jeu de football par courrier électronique")
set(CPACK_PACKAGE_DESCRIPTION
    "Vérification des ordres de match contre le fichier équipe et les règles
du jeu, saisie des ordres à la main, découpage des ordres collés depuis le
courrier, visualisation des équipes, des ordres et des comptes rendus, envoi
des fichiers d'ordres au client de courrier. krt-verif fait la vérification
en ligne de commande.")
set(KRT_MAINTENEUR "KRT Arbitre <krt-arbitre@example.org>" CACHE STRING
    "Mainteneur déclaré dans le paquet Debian")
set(CPACK_PACKAGE_CONTACT "${KRT_MAINTENEUR}")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/paquet)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Les bibliothèques (Qt 6 : libqt6widgets6, libqt6gui6, libqt6core6 ; libxcb1, libstdc++6,
# libc6) et leurs versions viennent de dpkg-shlibdeps (paquet dpkg-dev) ; xdg-utils, que
# krt-courrier lance, ne se voit pas dans les binaires.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# L'icône se rend par le greffon SVG de Qt ; sans les traductions, les textes de Qt restent en anglais.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "xdg-utils, libqt6svg6")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
include(CPack)
