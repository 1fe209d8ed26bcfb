# Installe le krt.ini de l'exemple, sa ligne après [REP] remplacée par le dossier installé
# (le préfixe n'est connu qu'à l'installation : /usr pour cpack). sed garde les autres
# octets tels quels (file(READ) de CMake perdrait les CR).
if(IS_ABSOLUTE "${KRT_INI_DOSSIER}")
  set(dossier "${KRT_INI_DOSSIER}")
else()
  set(dossier "${CMAKE_INSTALL_PREFIX}/${KRT_INI_DOSSIER}")
endif()
string(REGEX REPLACE "([\\\\|&])" "\\\\\\1" echappe "${dossier}/")
get_filename_component(brouillon "${KRT_INI_BROUILLON}" DIRECTORY)
file(MAKE_DIRECTORY "${brouillon}")
execute_process(
  COMMAND sed "/^\\[REP\\]\\r\$/{n;s|.*|${echappe}\\r|}" "${KRT_INI_SOURCE}"
  OUTPUT_FILE "${KRT_INI_BROUILLON}" RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "${KRT_INI_SOURCE} : réécriture de [REP] impossible")
endif()
file(INSTALL DESTINATION "${dossier}" TYPE FILE FILES "${KRT_INI_BROUILLON}")
