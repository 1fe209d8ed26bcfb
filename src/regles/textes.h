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

// Tableau de la journée.
std::string EtatCorrecte();           // "Correcte"
std::string EtatErreurs();            // "Erreurs"
std::string EtatSansOrdres();         // "Sans ordres"
std::string EtatEquipeIntrouvable();  // "Fichier équipe introuvable"
std::string EtatIllisible();          // "Illisible"
std::string AucunOrdre(std::string_view nom1, std::string_view nom2, std::string_view dossier);
std::string AucuneEquipe(std::string_view numero, std::string_view dossier);
std::string PlusieursEquipes(std::string_view numero, std::string_view fichiers);
std::string DossierEquipesIllisible(std::string_view dossier, std::string_view erreur);
std::string Decompte(long long equipes, long long correctes, long long erreurs, long long sansOrdres,
                     long long introuvables, long long illisibles);

}  // namespace krt::textes_verif
