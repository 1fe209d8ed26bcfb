#pragma once
// Les ordres d'un camp en mémoire (TEqMatch), tels que chargés d'un fichier d'ordres.
#include <array>
#include <cstdint>
#include <string>

namespace krt {

// Index des lignes d'un camp dans AvDomicile, Motivation et JeuDur.
enum TLigneJeu : int { kGB = 0, kLB = 1, kDF = 2, kMT = 3, kAV = 4 };

struct TJoueurKRX {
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
};

struct TEqKRX {
    std::string Nom;                       // au plus 255 octets
    std::array<TJoueurKRX, 21> Joueurs{};  // entrées 1 à 20 ; l'entrée 0 ne sert pas
};

struct TEqMatch {
    TEqKRX Equipe;
    TJoueurKRX Penalty;  // seul Nom est rempli
    std::uint8_t HJ = 0;
    std::array<std::int32_t, 5> AvDomicile{};
    std::array<std::int32_t, 5> Motivation{};
    std::array<std::int32_t, 5> JeuDur{};
};

// Charge un fichier d'ordres ; erreur (et aucun record) s'il est illisible, tronqué ou mal formé.
TEqMatch ChargementEq(const std::string& fichier);

// Trie les entrées 1 à 19 par ligne, par l'échange décrit (l'ordre laissé compte).
void TriParLigne(TEqKRX& equipe);

}  // namespace krt
