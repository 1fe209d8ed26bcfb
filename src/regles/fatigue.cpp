/*
 * Lowers a player's level by fatigue. The [FATIGUE] value line is parsed into a table of divisors
 * indexed by age, then the player's PF is divided by the divisor for its age and subtracted from
 * Niveau. The overload taking the parameters fetches that line through LigneFatigue and parses it
 * again on every call.
 */
#include "regles/fatigue.h"

#include <algorithm>
#include <limits>

#include "config/ini.h"
#include "regles/textes.h"
#include "texte/champs.h"
#include "texte/entier.h"
#include "texte/erreurs.h"
#include "texte/lignes.h"

namespace krt {

TTabDyn LireTableFatigue(std::string_view ligne) {
    TTabDyn table;
    std::string_view reste = ligne;
    // Chaque valeur est dépilée avec sa "," ; la ligne vide qui reste ensuite n'est pas une valeur.
    while (!reste.empty()) {
        table.push_back(StrToInt(AvantVirgule(reste)));
        if (!RetirerChamp(reste)) break;
    }
    // This needs seven values, so the ages 0 to 6 can all be indexed. For example,
    // "3,4,5,6,7,8,9," yields seven values.
    if (table.size() < kTailleFatigue) throw EFormat(textes_verif::FatigueIncomplete(table.size()));
    return table;
}

std::int32_t NiveauFatigue(const TJoueurBSN& joueur, const TTabDyn& table) {
    if (joueur.Age < 0) throw EFormat(textes_verif::AgeNegatif(joueur.Nom, joueur.Age));
    // The check is repeated here because a caller may pass a table that was not built by
    // LireTableFatigue.
    if (table.size() < kTailleFatigue) throw EFormat(textes_verif::FatigueIncomplete(table.size()));
    // Ages above 6 share the last entry, so age 9 reads table[6]. The negative check above keeps
    // the cast from wrapping.
    const std::size_t age = std::min<std::size_t>(static_cast<std::size_t>(joueur.Age), kTailleFatigue - 1);
    // 64 bits : ni 2 × f ni la soustraction ne débordent
    std::int64_t diviseur = table[age];
    if (Contient(joueur.Position, "GB")) diviseur *= 2;
    if (diviseur == 0) throw EDivisionParZero(textes_verif::DivisionParZero());
    // Example: Niveau 50, PF 9, a goalkeeper with table[age] = 2 gives divisor 4, then 9 / 4 = 2,
    // so the level is 48. The division truncates toward zero.
    const std::int64_t niveau = std::int64_t{joueur.Niveau} - std::int64_t{joueur.PF} / diviseur;
    if (niveau < std::numeric_limits<std::int32_t>::min() || niveau > std::numeric_limits<std::int32_t>::max())
        throw EFormat(textes_verif::NiveauHorsLimites(joueur.Nom));
    return static_cast<std::int32_t>(niveau);
}

std::int32_t NiveauFatigue(const TParametres& parametres, const TJoueurBSN& joueur) {
    const auto ligne = LigneFatigue(parametres);
    if (!ligne) throw EFormat(textes_verif::FatigueAbsente());
    return NiveauFatigue(joueur, LireTableFatigue(*ligne));
}

}  // namespace krt
