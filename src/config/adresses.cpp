#include "config/adresses.h"

#include <algorithm>

#include "texte/champs.h"
#include "texte/cp1252.h"
#include "texte/erreurs.h"
#include "texte/fichiers.h"

namespace krt {

namespace {

constexpr std::string_view kDebut = "[MAIL]";
constexpr std::string_view kFin = "[FIN MAIL]";

// Le nom est écrit entre guillemets : on les retire quand ils y sont tous les deux.
std::string SansGuillemets(std::string_view nom) {
    if (nom.size() >= 2 && nom.front() == '"' && nom.back() == '"') nom = nom.substr(1, nom.size() - 2);
    return std::string(nom);
}

}  // namespace

TListeAdresses ListeAdressesDe(const TLignes& lignes) {
    const auto debut = std::find(lignes.begin(), lignes.end(), kDebut);
    if (debut == lignes.end()) throw EFormat(Ansi("krt.ini : liste d'adresses introuvable (pas de ligne [MAIL])"));
    const auto fin = std::find(debut + 1, lignes.end(), kFin);
    // Sans sa fin, la liste avalerait [ORDRES] et la table de fatigue : mieux vaut refuser.
    if (fin == lignes.end()) throw EFormat(Ansi("krt.ini : liste d'adresses sans ligne [FIN MAIL]"));
    TListeAdresses liste;
    for (auto it = debut + 1; it != fin; ++it) {
        const std::string_view ligne = *it;
        if (ligne.find(',') == std::string_view::npos) continue;
        liste.push_back({std::string(Champ(ligne, 1)), SansGuillemets(Champ(ligne, 2)), std::string(Champ(ligne, 3))});
    }
    return liste;
}

TListeAdresses ListeAdresses(const TParametres& p) { return ListeAdressesDe(LireLignesFichier(CheminIni(p))); }

TListeAdresses EquipesDe(const TListeAdresses& liste) {
    TListeAdresses equipes;
    std::copy_if(liste.begin(), liste.end(), std::back_inserter(equipes),
                 [](const TAdresse& a) { return a.Numero != kNumeroArbitre; });
    return equipes;
}

}  // namespace krt
