#pragma once
// Ce que la saisie des ordres emprunte à la vérification : le catalogue des
// messages, le chargement de l'équipe et le niveau corrigé de la fatigue.
// Provisoire : relais local tant que la vérification n'est pas livrée.
#include <cstdint>
#include <string>

#include "orders/eqmatch.h"
#include "team/bsn.h"

namespace krt {

struct TParametres;

// Codes des messages numérotés.
enum class TCodeSaisie : int {
    PMSuperieur = 1,
    DejaSelectionne = 3,
    Balance = 5,
    PositionIndefinie = 6,
    Inconnu = 7,
    NonGB = 8,
    NonLB = 9,
    LBTactiqueHJ = 10,
    NombreGB = 11,
    NombreLB = 12,
    NombreDF = 13,
    NombreMT = 14,
    NombreAV = 15,
    SansPenalty = 16,
    JDEnTrop = 17,
    DomicileEnTrop = 18,
};

// Ajoute le message du code (avec n s'il en porte un) et baisse `ok`.
void AjoutMessage(std::string& erreurs, bool& ok, std::int32_t n, TCodeSaisie code);

}  // namespace krt
