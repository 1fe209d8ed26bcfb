#pragma once
// Les ordres d'un camp en mémoire (TEqMatch), tels que chargés d'un fichier d'ordres.
#include <array>
#include <cstdint>
#include <string>

#include "regles/composition.h"
#include "team/bsn.h"
#include "texte/lignes.h"

namespace krt {

// Les joueurs des ordres sont des TJoueurBSN : un seul enregistrement de joueur ; ce que les
// ordres ne donnent pas (PF, Ancien, GB) reste à 0.
struct TEqKRX {
    std::string Nom;                       // au plus 255 octets
    std::array<TJoueurBSN, 21> Joueurs{};  // entrées 1 à 20 ; l'entrée 0 ne sert pas
};

struct TEqMatch {
    TEqKRX Equipe;
    TJoueurBSN Penalty;  // seul Nom est rempli
    std::uint8_t HJ = 0;
    std::array<std::int32_t, 5> AvDomicile{};
    std::array<std::int32_t, 5> Motivation{};
    std::array<std::int32_t, 5> JeuDur{};
};

// Charge un fichier d'ordres ; erreur (et aucun record) s'il est illisible, tronqué ou mal formé :
// EFichierIntrouvable / EEntreeSortie, EConversion pour un niveau ou des points non entiers,
// EFormat (nommant le fichier et ce qui manque) pour une clé absente ou une fin prématurée.
TEqMatch ChargementEq(const std::string& fichier);
// Le même chargement sur les lignes déjà lues ; `fichier` ne sert qu'aux messages.
TEqMatch ChargementEqLignes(TLignes lignes, const std::string& fichier);

// Trie les entrées 1 à 19 par ligne par échanges : GB, LB, DF, MT, puis AV et positions
// inconnues ensemble (même clé), puis les vides. Deux entrées de même clé ne sont jamais
// échangées entre elles, mais l'ordre qu'elles gardent est celui que laissent les échanges,
// pas toujours celui du fichier. L'entrée 20 reste à sa place.
void TriParLigne(TEqKRX& equipe);

// "Répartition des Points" de la visionneuse, par ligne GB, LB, DF, MT, AV (sur 64 bits).
struct TRepartition {
    std::array<std::int64_t, 5> SsTotal{};  // somme des niveaux des joueurs de la ligne
    std::array<std::int64_t, 5> Total{};    // GB, LB : + JD div 2 ; DF, MT, AV : + JD + Dom + Mot
};
// Seules les positions exactement "GB", "LB", "DF", "MT" ou "AV" des joueurs 1 à 11 comptent.
TRepartition RepartitionPoints(const TEqMatch& eq);

}  // namespace krt
