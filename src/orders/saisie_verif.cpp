/*
 * Builds the error text for a numbered check of the order entry. It appends the message of the
 * code, putting `n` in it where the message carries a number, and always lowers `ok`. For example,
 * NombreGB with n = 2 appends " <2 GB dans l'équipe>". Codes whose message has no number ignore
 * `n`.
 */
#include "orders/saisie_verif.h"

#include "texte/cp1252.h"
#include "texte/entier.h"

namespace krt {

void AjoutMessage(std::string& erreurs, bool& ok, std::int32_t n, TCodeSaisie code) {
    const std::string nb = IntToStr(n);
    std::string m;
    // A value not listed here leaves `m` empty, so only `ok` changes.
    switch (code) {
        case TCodeSaisie::PMSuperieur: m = " <PM supérieur au maximum utilisable>"; break;
        case TCodeSaisie::DejaSelectionne: m = " <Joueur " + nb + " déjà sélectionné>"; break;
        case TCodeSaisie::Balance: m = " <Règle de la balance non respectée>"; break;
        case TCodeSaisie::PositionIndefinie: m = " <Position Joueur " + nb + " indéfinie>"; break;
        case TCodeSaisie::Inconnu: m = " <Joueur " + nb + " inconnu>"; break;
        case TCodeSaisie::NonGB: m = " <Joueur " + nb + " non GB>"; break;
        case TCodeSaisie::NonLB: m = " <Joueur " + nb + " non LB>"; break;
        case TCodeSaisie::LBTactiqueHJ: m = " <Présence d'un LB - Tactique HJ>"; break;
        case TCodeSaisie::NombreGB: m = " <" + nb + " GB dans l'équipe>"; break;
        case TCodeSaisie::NombreLB: m = " <" + nb + " LB dans l'équipe>"; break;
        case TCodeSaisie::NombreDF: m = " <" + nb + " DF dans l'équipe>"; break;
        case TCodeSaisie::NombreMT: m = " <" + nb + " MT dans l'équipe>"; break;
        case TCodeSaisie::NombreAV: m = " <" + nb + " AV dans l'équipe>"; break;
        case TCodeSaisie::SansPenalty: m = " <Absence de tireur de pénalty>"; break;
        case TCodeSaisie::JDEnTrop: m = " <pts JD en trop>"; break;
        case TCodeSaisie::DomicileEnTrop: m = " <Pts domicile en trop>"; break;
    }
    // Messages are appended one after another, each with its own leading space.
    erreurs += Ansi(m);
    ok = false;
}

}  // namespace krt
