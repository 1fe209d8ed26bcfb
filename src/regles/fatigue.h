#pragma once
// Le niveau d'un joueur diminué de sa fatigue, selon la table [FATIGUE] de krt.ini :
// f[a] est le diviseur des points de fatigue (PF) à l'âge a, f[6] sert dès 6 ans.
#include <cstdint>
#include <string_view>
#include <vector>

#include "config/parametres.h"
#include "team/bsn.h"

namespace krt {

using TTabDyn = std::vector<std::int32_t>;

// Entrées de la table nécessaires : âges 0 à 6.
inline constexpr std::size_t kTailleFatigue = 7;

// Lit la ligne de valeurs : entiers chacun suivi de "," (une dernière valeur sans "," est lue
// aussi). Moins de sept valeurs : EFormat ; un texte non entier : EConversion.
TTabDyn LireTableFatigue(std::string_view ligne);

// Niveau − PF div f[âge] (div 2 × f[âge] pour un gardien, dont la position contient "GB").
// Âge négatif ou table trop courte : EFormat ; facteur nul : EDivisionParZero "Division par zéro".
std::int32_t NiveauFatigue(const TJoueurBSN& joueur, const TTabDyn& table);

// La même chose, la table étant relue dans RepIni + "krt.ini" à chaque appel :
// c'est ce qu'utilisent la vérification et la saisie des ordres.
std::int32_t NiveauFatigue(const TParametres& parametres, const TJoueurBSN& joueur);

}  // namespace krt
