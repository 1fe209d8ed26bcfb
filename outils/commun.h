#pragma once
// Ce que les outils en ligne de commande partagent : chemins, krt.ini, champs de sortie.
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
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

// Ligne de commande fausse : la sortie de chaque outil.
inline constexpr int kCodeUsage = 64;

// Le corps de main d'un outil : ligne de commande fausse (`arguments` vide), l'usage sur la
// sortie d'erreur et kCodeUsage ; --help (A::Aide), l'usage sur la sortie standard et
// `codeAide` ; sinon `travail`, sous SansException.
template <class A>
int Principal(const std::optional<A>& arguments, std::string_view usage, int codeAide,
              const std::function<int(const A&)>& travail, int codeEchec) {
    if (!arguments) {
        std::cerr << usage;
        return kCodeUsage;
    }
    if (arguments->Aide) {
        std::cout << usage;
        return codeAide;
    }
    return SansException([&] { return travail(*arguments); }, codeEchec);
}

}  // namespace krt::outils
