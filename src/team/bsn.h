#pragma once
// Une équipe en mémoire : l'en-tête TEqBSN et les joueurs TJoueurBSN, dans l'ordre du fichier.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace krt {

struct TEqBSN {
    std::string Championnat;   // rempli par le chargement de vérification seulement
    std::string NomEquipe;
    std::string NumeroEquipe;
    std::string NomJoueur;     // le manager
    std::string Email;
    std::string NomStade;
    std::int32_t Argent = 0;
    std::int32_t PointsVictoire = 0;
    std::int32_t PointsMotivation = 0;
    std::int32_t Division = 0;
    std::int32_t AvantDerniereJournee = 0;  // tenu avant la dernière, comme dans le record
    std::int32_t DerniereJournee = 0;
};

struct TJoueurBSN {
    std::string Nom;        // au plus 255 octets
    std::string Position;   // au plus 255 octets
    std::int32_t Niveau = 0;
    std::int32_t Age = 0;
    std::int32_t PD = 0;
    std::int32_t Abs = 0;
    std::int32_t Buts = 0;
    std::int32_t Matchs = 0;
    std::int32_t St = 0;
    std::int32_t LB = 0;
    std::int32_t DF = 0;
    std::int32_t MT = 0;
    std::int32_t AV = 0;
    std::int32_t PF = 0;
    std::int32_t Ancien = 0;
    std::int32_t GB = 0;
    std::uint8_t Selectionne = 0;  // jamais écrit dans le fichier
};

using TTabJoueurBSN = std::vector<TJoueurBSN>;

// Les noms des records tiennent en 255 octets : le reste est coupé.
inline std::string Couper255(std::string_view texte) {
    return std::string(texte.substr(0, 255));
}

}  // namespace krt
