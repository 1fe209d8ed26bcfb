#pragma once
// Le catalogue des messages de vérification, partagé avec la saisie des ordres :
// chaque règle enfreinte ajoute un message " <...>" au texte d'erreurs.
#include <string>

namespace krt {

// Les dix-huit erreurs ; la valeur est le numéro du code.
enum class CodeErreur : int {
    PMSuperieur = 1,        // " <PM supérieur au maximum utilisable>"
    PtsBonus = 2,           // " <Pts bonus trop élevés>"
    DejaSelectionne = 3,    // " <Joueur n déjà sélectionné>"      n = place
    Indisponible = 4,       // " <Joueur n indisponible>"          n = place
    Balance = 5,            // " <Règle de la balance non respectée>"
    PositionIndefinie = 6,  // " <Position Joueur n indéfinie>"    n = place
    Inconnu = 7,            // " <Joueur n inconnu>"               n = place
    NonGB = 8,              // " <Joueur n non GB>"                n = place
    NonLB = 9,              // " <Joueur n non LB>"                n = place
    LBTactiqueHJ = 10,      // " <Présence d'un LB - Tactique HJ>"
    NombreGB = 11,          // " <n GB dans l'équipe>"             n = nombre
    NombreLB = 12,          // " <n LB dans l'équipe>"
    NombreDF = 13,          // " <n DF dans l'équipe>"
    NombreMT = 14,          // " <n MT dans l'équipe>"
    NombreAV = 15,          // " <n AV dans l'équipe>"
    AbsencePenalty = 16,    // " <Absence de tireur de pénalty>"
    JDEnTrop = 17,          // " <pts JD en trop>"
    DomicileEnTrop = 18,    // " <Pts domicile en trop>"
};

// Le message du code, avec n là où il en porte un (octets Windows-1252).
std::string MessageErreur(CodeErreur code, long long n = 0);

// Ajoute le message du code à `erreurs` et met `ok` à false.
void AjoutErreur(std::string& erreurs, bool& ok, long long n, CodeErreur code);

}  // namespace krt
