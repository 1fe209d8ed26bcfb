#include "verify/textes.h"

#include "verify/erreurs_verif.h"

#include "texte/cp1252.h"
#include "texte/entier.h"

namespace krt::textes_verif {

std::string EquipeCorrecte() { return Ansi("Equipe correcte"); }
std::string ErreursPresentes() { return Ansi("Erreurs présentes"); }
std::string SelectionMultiple() { return Ansi("Joueur selectionné plusieurs fois - Fin d'execution"); }

std::string DivisionParZero() { return Ansi("Division par zéro"); }

std::string FatigueAbsente() {
    return Ansi("Table de fatigue introuvable : krt.ini n'a pas de ligne de valeurs après [FATIGUE]");
}

std::string FatigueIncomplete(std::size_t nombre) {
    return Ansi("Table de fatigue de krt.ini incomplète : ") + IntToStr(static_cast<long long>(nombre)) +
           Ansi(" valeur(s) au lieu d'au moins 7");
}

std::string AgeNegatif(std::string_view joueur, long long age) {
    return Ansi("Age négatif (") + IntToStr(age) + Ansi(") pour le joueur ") + std::string(joueur);
}

std::string NiveauHorsLimites(std::string_view joueur) {
    return Ansi("Niveau hors limites pour le joueur ") + std::string(joueur);
}

std::string SectionAbsente(std::string_view fichier, std::string_view section) {
    return Ansi("Fichier équipe ") + std::string(fichier) + Ansi(" : ligne ") + std::string(section) +
           Ansi(" introuvable");
}

std::string EnteteTronque(std::string_view fichier, std::string_view section) {
    return Ansi("Fichier équipe ") + std::string(fichier) + Ansi(" tronqué : il manque des lignes après ") +
           std::string(section);
}

std::string JoueurTronque(std::string_view fichier, std::string_view section) {
    return Ansi("Fichier équipe ") + std::string(fichier) + Ansi(" tronqué : joueur incomplet après ") +
           std::string(section);
}

std::string TropDeJoueurs(std::string_view fichier, long long numero, long long maximum) {
    return Ansi("Fichier équipe ") + std::string(fichier) + Ansi(" : numéro de joueur ") + IntToStr(numero) +
           Ansi(" trop grand (") + IntToStr(maximum) + Ansi(" au plus)");
}

std::string EtatCorrecte() { return Ansi("Correcte"); }
std::string EtatErreurs() { return Ansi("Erreurs"); }
std::string EtatSansOrdres() { return Ansi("Sans ordres"); }
std::string EtatEquipeIntrouvable() { return Ansi("Fichier équipe introuvable"); }
std::string EtatIllisible() { return Ansi("Illisible"); }

namespace {

std::string Dossier(std::string_view dossier) {
    return dossier.empty() ? Ansi("le dossier courant") : std::string(dossier);
}

// "1 correcte", "2 correctes" : le pluriel dès deux.
std::string Nombre(long long n, const char* singulier, const char* pluriel) {
    return IntToStr(n) + " " + Ansi(n > 1 ? pluriel : singulier);
}

}  // namespace

std::string AucunOrdre(std::string_view nom1, std::string_view nom2, std::string_view dossier) {
    std::string t = Ansi("Aucun fichier d'ordres ") + std::string(nom1);
    if (nom2 != nom1) t += Ansi(" ni ") + std::string(nom2);
    return t + Ansi(" dans ") + Dossier(dossier);
}

std::string AucuneEquipe(std::string_view numero, std::string_view dossier) {
    return Ansi("Aucun fichier équipe de numéro ") + std::string(numero) + Ansi(" dans ") + Dossier(dossier);
}

std::string PlusieursEquipes(std::string_view numero, std::string_view fichiers) {
    return Ansi("Plusieurs fichiers équipe de numéro ") + std::string(numero) + Ansi(" : ") + std::string(fichiers);
}

std::string DossierEquipesIllisible(std::string_view dossier, std::string_view erreur) {
    return Ansi("Dossier des équipes ") + Dossier(dossier) + Ansi(" illisible : ") + std::string(erreur);
}

std::string Decompte(long long equipes, long long correctes, long long erreurs, long long sansOrdres,
                     long long introuvables, long long illisibles) {
    std::string t = Nombre(equipes, "équipe", "équipes") + " : " + Nombre(correctes, "correcte", "correctes");
    if (erreurs > 0) t += ", " + Nombre(erreurs, "avec erreurs", "avec erreurs");
    if (sansOrdres > 0) t += ", " + Nombre(sansOrdres, "sans ordres", "sans ordres");
    if (introuvables > 0) t += ", " + Nombre(introuvables, "sans fichier équipe", "sans fichier équipe");
    if (illisibles > 0) t += ", " + Nombre(illisibles, "illisible", "illisibles");
    return t;
}

}  // namespace krt::textes_verif

namespace krt {

// Le catalogue des dix-huit messages.
std::string MessageErreur(CodeErreur code, long long n) {
    const std::string nombre = IntToStr(n);
    switch (code) {
    case CodeErreur::PMSuperieur: return Ansi(" <PM supérieur au maximum utilisable>");
    case CodeErreur::PtsBonus: return Ansi(" <Pts bonus trop élevés>");
    case CodeErreur::DejaSelectionne: return Ansi(" <Joueur ") + nombre + Ansi(" déjà sélectionné>");
    case CodeErreur::Indisponible: return Ansi(" <Joueur ") + nombre + Ansi(" indisponible>");
    case CodeErreur::Balance: return Ansi(" <Règle de la balance non respectée>");
    case CodeErreur::PositionIndefinie: return Ansi(" <Position Joueur ") + nombre + Ansi(" indéfinie>");
    case CodeErreur::Inconnu: return Ansi(" <Joueur ") + nombre + Ansi(" inconnu>");
    case CodeErreur::NonGB: return Ansi(" <Joueur ") + nombre + Ansi(" non GB>");
    case CodeErreur::NonLB: return Ansi(" <Joueur ") + nombre + Ansi(" non LB>");
    case CodeErreur::LBTactiqueHJ: return Ansi(" <Présence d'un LB - Tactique HJ>");
    case CodeErreur::NombreGB: return " <" + nombre + Ansi(" GB dans l'équipe>");
    case CodeErreur::NombreLB: return " <" + nombre + Ansi(" LB dans l'équipe>");
    case CodeErreur::NombreDF: return " <" + nombre + Ansi(" DF dans l'équipe>");
    case CodeErreur::NombreMT: return " <" + nombre + Ansi(" MT dans l'équipe>");
    case CodeErreur::NombreAV: return " <" + nombre + Ansi(" AV dans l'équipe>");
    case CodeErreur::AbsencePenalty: return Ansi(" <Absence de tireur de pénalty>");
    case CodeErreur::JDEnTrop: return Ansi(" <pts JD en trop>");
    case CodeErreur::DomicileEnTrop: return Ansi(" <Pts domicile en trop>");
    }
    return {};
}

}  // namespace krt
