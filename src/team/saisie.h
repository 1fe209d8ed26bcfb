#pragma once
// La saisie d'une équipe (fenêtre TConfigBSN), sans Qt : les textes des zones de saisie,
// leur lecture depuis un fichier (EqMod), leur conversion, et la grille des joueurs.
#include <cstdint>
#include <string>
#include <string_view>

#include "team/bsn.h"
#include "texte/grille.h"
#include "texte/lignes.h"

namespace krt {

// Les textes des zones de saisie, tels que tapés.
struct TChampsEquipe {
    std::string NomChamp = "KRT";  // montré, jamais sauvé
    std::string NomEquipe;
    std::string NumEq;
    std::string NomJoueur;
    std::string EmailJoueur;
    std::string NomStade = "Sans Nom";
    std::string Argent = "500";
    std::string PV = "3";
    std::string PM = "30";
    std::string Division = "1";
    std::string J1 = "2";  // dernière journée
    std::string J2 = "1";  // avant-dernière journée
};

// La grille de l'éditeur a au moins 29 rangées de joueurs.
inline constexpr int kRangeesEditeur = 29;

// Grille vide de l'éditeur (en-têtes en rangée 0) avec `joueurs` rangées de joueurs.
TGrille GrilleEditeur(int joueurs = kRangeesEditeur);

// Rangées de joueurs qu'il faut pour charger ces lignes sans perdre un joueur :
// 29, ou le plus grand numéro de section s'il est plus grand (borné à kJoueursMax).
int RangeesPourFichier(const TLignes& lignes);

// En-tête du fichier : chaque clé cherchée dans chaque ligne, valeur après le premier "=",
// la dernière ligne trouvée l'emporte. Les sections de joueurs ne sont pas lues : un nom
// de joueur ne doit pas changer l'en-tête.
void EqModLignes(const TLignes& lignes, TChampsEquipe& champs);

// Texte saisi -> entier : vide donne 0, sinon StrToInt (EConversion).
std::int32_t EntierSaisi(std::string_view texte);

// En-tête converti (EConversion sur la première valeur fausse).
TEqBSN EquipeDeChamps(const TChampsEquipe& champs);

// Nombre de joueurs : la rangée 1 compte toujours, puis jusqu'au premier nom vide.
int NombreJoueursSaisis(const TGrille& grille);

// Les joueurs des rangées 1 à NombreJoueursSaisis, convertis (EConversion).
TTabJoueurBSN JoueursDeGrille(const TGrille& grille);

}  // namespace krt
