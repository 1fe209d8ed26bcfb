#pragma once
// Ce que les outils en ligne de commande partagent : chemins, krt.ini, champs de sortie.
#include <optional>
#include <string>

#include "config/parametres.h"

namespace krt::outils {

// Les chemins de la logique sont en Windows-1252, ceux du système en UTF-8.
std::string Chemin(const std::string& utf8);

// Réglages lus comme au démarrage du bureau, sans boîte de saisie : krt.ini du dossier
// courant, ou `ini` (--ini FICHIER) ; un fichier absent, ou qui n'est pas un krt.ini, est
// une erreur.
TParametres LireReglagesDepart(const std::optional<std::string>& ini);

// Un champ d'une ligne de sortie, en UTF-8 : il ne coupe ni la ligne ni les colonnes.
std::string Champ(const std::string& octets);

}  // namespace krt::outils
