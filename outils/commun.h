#pragma once
// Ce que les outils en ligne de commande partagent : chemins, krt.ini, champs de sortie.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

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

// Les options qu'un outil accepte, chacune au plus une fois : des drapeaux ("--essai"), des
// options à valeur ("--ini F" ou "--ini=F") ; "--help" ou "-h" pose Aide ; après "--", tout
// est opérande.
struct TOptionsOutil {
    std::map<std::string, bool*, std::less<>> Drapeaux;
    std::map<std::string, std::optional<std::string>*, std::less<>> Valeurs;
    bool* Aide = nullptr;
    std::vector<std::string>* Operandes = nullptr;
};

// Faux quand la ligne de commande est fausse (option inconnue ou répétée, valeur manquante).
bool LireOptions(int argc, char** argv, const TOptionsOutil& options);

// Le travail d'un outil : une erreur devient une ligne sur la sortie d'erreur (son fichier et
// sa ligne nommés) et le code `codeEchec` ; aucune exception ne sort de main.
int SansException(const std::function<int()>& travail, int codeEchec);

}  // namespace krt::outils
