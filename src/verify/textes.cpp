/*
 * Gives the French wording of the day table: state names, missing or duplicate file messages, and
 * the closing tally. Every literal goes through Ansi, so each function returns Windows-1252 bytes,
 * and caller text is joined in unchanged.
 */
#include "verify/textes.h"

#include "texte/cp1252.h"
#include "texte/entier.h"

namespace krt::textes_verif {

std::string EtatCorrecte() { return Ansi("Correcte"); }
std::string EtatErreurs() { return Ansi("Erreurs"); }
std::string EtatSansOrdres() { return Ansi("Sans ordres"); }
std::string EtatEquipeIntrouvable() { return Ansi("Fichier équipe introuvable"); }
std::string EtatIllisible() { return Ansi("Illisible"); }

namespace {

std::string Dossier(std::string_view dossier) {
    // An empty folder stands for the current folder and is named in words rather than left blank.
    return dossier.empty() ? Ansi("le dossier courant") : std::string(dossier);
}

}  // namespace

std::string AucunOrdre(std::string_view nom1, std::string_view nom2, std::string_view dossier) {
    std::string t = Ansi("Aucun fichier d'ordres ") + std::string(nom1);
    // When both order file names are the same, as for a number of two digits or more, it is cited
    // once.
    if (nom2 != nom1) t += Ansi(" ni ") + std::string(nom2);
    return t + Ansi(" dans ") + Dossier(dossier);
}

std::string AucuneEquipe(std::string_view numero, std::string_view dossier) {
    return Ansi("Aucun fichier équipe de numéro ") + std::string(numero) + Ansi(" dans ") + Dossier(dossier);
}

std::string PlusieursEquipes(std::string_view numero, std::string_view fichiers) {
    return Ansi("Plusieurs fichiers équipe de numéro ") + std::string(numero) + Ansi(" : ") +
           std::string(fichiers);
}

std::string DossierEquipesIllisible(std::string_view dossier, std::string_view erreur) {
    return Ansi("Dossier des équipes ") + Dossier(dossier) + Ansi(" illisible : ") + std::string(erreur);
}

std::string EquipeIllisible(std::string_view erreur) {
    return Ansi("Fichier équipe illisible : ") + std::string(erreur);
}

std::string Decompte(long long equipes, long long correctes, long long erreurs, long long sansOrdres,
                     long long introuvables, long long illisibles) {
    // The total and the correct count always appear, and the other states only when above zero.
    // For 12, 9, 2, 1, 0, 0 the result is "12 équipes : 9 correctes, 2 avec erreurs, 1 sans
    // ordres".
    std::string t = Nombre(equipes, Ansi("équipe"), Ansi("équipes")) + " : " +
                    Nombre(correctes, Ansi("correcte"), Ansi("correctes"));
    if (erreurs > 0) t += ", " + Nombre(erreurs, Ansi("avec erreurs"), Ansi("avec erreurs"));
    if (sansOrdres > 0) t += ", " + Nombre(sansOrdres, Ansi("sans ordres"), Ansi("sans ordres"));
    if (introuvables > 0)
        t += ", " + Nombre(introuvables, Ansi("sans fichier équipe"), Ansi("sans fichier équipe"));
    if (illisibles > 0) t += ", " + Nombre(illisibles, Ansi("illisible"), Ansi("illisibles"));
    return t;
}

}  // namespace krt::textes_verif
