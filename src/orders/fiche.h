#pragma once
// Les ordres d'un camp en texte à chasse fixe, comme la visionneuse les montre : les onze
// joueurs dans l'ordre des lignes (position, nom, niveau), le tireur de pénalty, le hors-jeu
// et la "Répartition des Points". Pour les réponses aux équipes.
#include "orders/eqmatch.h"
#include "texte/lignes.h"

namespace krt {

// Lignes sans blanc final ; les colonnes s'élargissent aux plus longs textes.
TLignes FicheOrdres(const TEqMatch& eq);

}  // namespace krt
