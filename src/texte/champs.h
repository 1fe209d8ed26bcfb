#pragma once
// Champs séparés par des virgules : un seul outil pour tous les lecteurs.
#include <string_view>

namespace krt {

// Champ n (le champ 1 va jusqu'à la première ','), qui s'arrête à la ',' suivante
// ou en fin de ligne ; vide quand la ligne n'a pas autant de champs.
std::string_view Champ(std::string_view ligne, int n);

// Tout le texte à partir du début du champ n (vide s'il n'existe pas).
std::string_view ResteDepuisChamp(std::string_view ligne, int n);

// Texte avant la première ',' (tout le texte s'il n'y en a pas).
std::string_view AvantVirgule(std::string_view texte);

// "Dépile" un champ : retire le texte jusqu'à la première ',' incluse.
// Sans ',' rien n'est retiré et le résultat est false.
bool RetirerChamp(std::string_view& texte);

// Texte après la première occurrence de `c` ; sans `c`, toute la ligne
// (comme une copie à partir de la position 0 + 1).
std::string_view ApresPremier(std::string_view ligne, char c);

}  // namespace krt
