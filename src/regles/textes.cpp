/*
 * Builds the rules' French texts as Windows-1252 bytes through Ansi. These are the fixed status
 * lines, the loading errors thrown by the fatigue computation, and the catalogue of eighteen
 * bracketed messages selected by CodeErreur. Numbers are turned into text with IntToStr and
 * spliced between fixed pieces, so callers pass only raw values and every message keeps the same
 * wording wherever it is raised.
 */
#include "regles/textes.h"

#include "regles/messages.h"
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

// The count is the number of values actually read, so a five-value line is reported with 5 against
// the required 7.
std::string FatigueIncomplete(std::size_t nombre) {
    return Ansi("Table de fatigue de krt.ini incomplète : ") + IntToStr(static_cast<long long>(nombre)) +
           Ansi(" valeur(s) au lieu d'au moins 7");
}

// The age is printed as given, so the message shows the negative value that made NiveauFatigue
// refuse the player.
std::string AgeNegatif(std::string_view joueur, long long age) {
    return Ansi("Age négatif (") + IntToStr(age) + Ansi(") pour le joueur ") + std::string(joueur);
}

std::string NiveauHorsLimites(std::string_view joueur) {
    return Ansi("Niveau hors limites pour le joueur ") + std::string(joueur);
}

}  // namespace krt::textes_verif

namespace krt {

// Le catalogue des dix-huit messages.
std::string MessageErreur(CodeErreur code, long long n) {
    // The number is formatted once up front, even for codes that carry none. For example,
    // DejaSelectionne with n = 3 gives " <Joueur 3 déjà sélectionné>".
    const std::string nombre = IntToStr(n);
    switch (code) {
        case CodeErreur::PMSuperieur:
            return Ansi(" <PM supérieur au maximum utilisable>");
        case CodeErreur::PtsBonus:
            return Ansi(" <Pts bonus trop élevés>");
        case CodeErreur::DejaSelectionne:
            // The place-number codes (3, 4, 6, 7, 8, 9) put n after "Joueur", and n is the place's
            // rank + 1 in the composition.
            return Ansi(" <Joueur ") + nombre + Ansi(" déjà sélectionné>");
        case CodeErreur::Indisponible:
            return Ansi(" <Joueur ") + nombre + Ansi(" indisponible>");
        case CodeErreur::Balance:
            return Ansi(" <Règle de la balance non respectée>");
        case CodeErreur::PositionIndefinie:
            return Ansi(" <Position Joueur ") + nombre + Ansi(" indéfinie>");
        case CodeErreur::Inconnu:
            return Ansi(" <Joueur ") + nombre + Ansi(" inconnu>");
        case CodeErreur::NonGB:
            return Ansi(" <Joueur ") + nombre + Ansi(" non GB>");
        case CodeErreur::NonLB:
            return Ansi(" <Joueur ") + nombre + Ansi(" non LB>");
        case CodeErreur::LBTactiqueHJ:
            return Ansi(" <Présence d'un LB - Tactique HJ>");
        case CodeErreur::NombreGB:
            // The count codes open with the number itself. Only the suffix goes through Ansi
            // because " <" and the digits are plain ASCII.
            return " <" + nombre + Ansi(" GB dans l'équipe>");
        case CodeErreur::NombreLB:
            return " <" + nombre + Ansi(" LB dans l'équipe>");
        case CodeErreur::NombreDF:
            return " <" + nombre + Ansi(" DF dans l'équipe>");
        case CodeErreur::NombreMT:
            return " <" + nombre + Ansi(" MT dans l'équipe>");
        case CodeErreur::NombreAV:
            return " <" + nombre + Ansi(" AV dans l'équipe>");
        case CodeErreur::AbsencePenalty:
            return Ansi(" <Absence de tireur de pénalty>");
        case CodeErreur::JDEnTrop:
            return Ansi(" <pts JD en trop>");
        case CodeErreur::DomicileEnTrop:
            return Ansi(" <Pts domicile en trop>");
    }
    // This is reached only for a value outside the eighteen enumerators, and the message is then
    // empty.
    return {};
}

}  // namespace krt
