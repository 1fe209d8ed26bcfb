#pragma once
// Les textes français des règles, partagés par la saisie des ordres et la vérification,
// en un seul endroit (octets Windows-1252).
#include <string>
#include <string_view>

namespace krt::textes_verif {

std::string EquipeCorrecte();     // "Equipe correcte"
std::string ErreursPresentes();   // "Erreurs présentes"
std::string SelectionMultiple();  // "Joueur selectionné plusieurs fois - Fin d'execution"

// Erreurs de chargement.
std::string DivisionParZero();
std::string FatigueAbsente();
std::string FatigueIncomplete(std::size_t nombre);
std::string AgeNegatif(std::string_view joueur, long long age);
std::string NiveauHorsLimites(std::string_view joueur);

}  // namespace krt::textes_verif
