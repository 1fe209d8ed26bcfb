#pragma once
// Les textes français du tableau de la journée, en un seul endroit (octets Windows-1252).
#include <string>
#include <string_view>

namespace krt::textes_verif {

std::string EtatCorrecte();           // "Correcte"
std::string EtatErreurs();            // "Erreurs"
std::string EtatSansOrdres();         // "Sans ordres"
std::string EtatEquipeIntrouvable();  // "Fichier équipe introuvable"
std::string EtatIllisible();          // "Illisible"
std::string AucunOrdre(std::string_view nom1, std::string_view nom2, std::string_view dossier);
std::string AucuneEquipe(std::string_view numero, std::string_view dossier);
std::string PlusieursEquipes(std::string_view numero, std::string_view fichiers);
std::string DossierEquipesIllisible(std::string_view dossier, std::string_view erreur);
std::string EquipeIllisible(std::string_view erreur);  // "Fichier équipe illisible : <erreur>"
std::string Decompte(long long equipes, long long correctes, long long erreurs, long long sansOrdres,
                     long long introuvables, long long illisibles);

}  // namespace krt::textes_verif
