#pragma once
// Lecture d'une équipe pour la vérification et la saisie des ordres : l'en-tête lu par la
// position des lignes, les joueurs par section.
#include <cstdint>
#include <string>

#include "team/bsn.h"
#include "texte/lignes.h"

namespace krt {

// Au plus ce nombre de joueurs : un numéro de section plus grand est une erreur de fichier.
inline constexpr std::int32_t kMaxJoueursVerif = 1000;

// Lit les lignes d'un fichier équipe (`nomFichier` ne sert qu'aux messages d'erreur).
// Sans section de joueur, la liste est vide. Erreurs (EFormat, EConversion) : rien n'est écrit.
void LitEquipeVerif(TLignes lignes, const std::string& nomFichier, TEqBSN& entete, TTabJoueurBSN& joueurs);

}  // namespace krt
