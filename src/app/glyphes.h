#pragma once
// Les glyphes de la barre d'outils, dessinés ici pour ne dépendre d'aucun thème d'icônes.
#include <QIcon>

namespace krt {

enum class TGlyphe {
    Aucun,
    Journee,
    Equipe,
    CompteRendu,
    Ordres,
    Verification,
    Tableau,
    Saisie,
    Modification,
    Courrier,
    Releve,  // enveloppe et flèche vers le dossier : le courrier relevé
    MosaiqueVerticale,
    MosaiqueHorizontale,
    Cascade,
    APropos,
    Quitter
};

// Aucun : pas de glyphe (articles de menu).
QIcon DessinerGlyphe(TGlyphe glyphe);

}  // namespace krt
