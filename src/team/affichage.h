#pragma once
// Ce que montre la visionneuse d'une équipe : les deux titres de deux lignes et la grille
// complète. Sans Qt ; la fenêtre TAffichBSN recopie ces textes dans ses contrôles.
#include <array>
#include <cstdint>
#include <string>

#include "texte/grille.h"
#include "texte/lignes.h"

namespace krt {

struct TTitresBSN {
    std::array<std::string, 2> Titre;   // nom (numéro) ; "Stade : " stade
    std::array<std::string, 2> Titre2;  // "Division " ; argent, PV, PM
};

// Premier passage : le plus grand numéro de section, 1 sans section (jamais plus de
// kJoueursMax). Un numéro non entier lève EConversion.
std::int32_t NombreJoueursAffiches(const TLignes& lignes);

// Grille vide de la visionneuse : en-têtes en rangée 0, rangées 1 à `joueurs` numérotées.
TGrille GrilleAffichage(std::int32_t joueurs);

// Second passage : les titres, construits clé par clé dans l'ordre de l'écrivain, et les
// joueurs placés dans `grille`. Les valeurs restent telles que le fichier les tient.
TTitresBSN LectureAffichage(const TLignes& lignes, TGrille& grille);

}  // namespace krt
