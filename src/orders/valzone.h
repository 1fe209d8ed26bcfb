#pragma once
// Le bouton "Valeurs" de la saisie des ordres : niveaux recalculés depuis le fichier
// d'équipe, contrôle de la sélection et des points, force de chaque ligne.
// Travaille sur les textes des contrôles, sans Qt.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "orders/chargeverif.h"
#include "orders/eqmatch.h"
#include "team/bsn.h"

namespace krt {

struct TParametres;

inline constexpr int kRangeesSelection = kJoueursAlignes;

// Une rangée de la sélection : "Pos.", "Nom", "Niv." tels que saisis.
struct TRangeeSaisie {
    std::string Pos;
    std::string Nom;
    std::string Niv;
};

// Le contenu des contrôles au moment du clic.
struct TSaisieValeurs {
    std::string FichierEquipe;  // EqBSN
    std::array<TRangeeSaisie, kRangeesSelection> Rangees;
    bool Domicile = false;  // terrain : rubrique 0
    bool HorsJeu = false;   // style : rubrique 0
    // Textes des cases de points, indexés GB..AV ; domicile et motivation
    // n'ont pas de case GB ni LB (ces textes ne sont jamais lus).
    std::array<std::string, 5> JeuDur{"0", "0", "0", "0", "0"};
    std::array<std::string, 5> AvDomicile{"0", "0", "0", "0", "0"};
    std::array<std::string, 5> Motivation{"0", "0", "0", "0", "0"};
    std::string Penalty;
};

struct TResultatValeurs {
    // "Niv." de chaque rangée : réécrit pour un joueur connu, inchangé sinon.
    // Garde ses nouvelles valeurs même quand le calcul s'arrête ensuite.
    std::array<std::string, kRangeesSelection> Niveaux;
    std::string Total;                  // ligne 1 de `total`
    std::string Erreurs;                // ligne 1 de `erreurs`
    std::optional<std::string> Label7;  // nouvelle légende ; rien si le calcul s'est arrêté
    // Message de l'erreur qui a arrêté le calcul (entier incorrect, fichier illisible...).
    std::optional<std::string> Arret;
    // Le fichier en cause quand l'arrêt vient de sa lecture (vide sinon).
    std::string FichierArret;
    std::size_t LigneArret = 0;
};

// Le calcul sur une équipe déjà chargée ; `niveau` donne le niveau corrigé de la fatigue.
TResultatValeurs CalculValeurs(const TSaisieValeurs& saisie, const TEqBSN& equipe, const TTabJoueurBSN& joueurs,
                               const TNiveauJoueur& niveau);

// valzoneClick : charge l'équipe de `saisie.FichierEquipe` (ChargeVerif), puis calcule
// avec NiveauFatigue (table relue dans krt.ini).
TResultatValeurs Valeurs(const TParametres& parametres, const TSaisieValeurs& saisie);

}  // namespace krt
