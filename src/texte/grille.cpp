/*
 * Keeps a rectangular table of strings stored row by row, where writes outside the bounds are
 * dropped and reads outside them return an empty string.
 */
#include "texte/grille.h"

namespace krt {

// Negative counts become zero. Rows that already exist keep their cells, and every row, old or
// new, is padded or cut to the new column count.
void TGrille::Redimensionner(int colonnes, int rangees) {
    colonnes_ = colonnes < 0 ? 0 : colonnes;
    cellules_.resize(rangees < 0 ? 0 : static_cast<std::size_t>(rangees));
    for (auto& r : cellules_) r.resize(static_cast<std::size_t>(colonnes_));
}

void TGrille::Ecrire(int colonne, int rangee, std::string texte) {
    if (Dedans(colonne, rangee))
        cellules_[static_cast<std::size_t>(rangee)][static_cast<std::size_t>(colonne)] = std::move(texte);
}

const std::string& TGrille::Lire(int colonne, int rangee) const {
    // Static, so the reference returned for an out-of-range cell stays valid after the call.
    static const std::string vide;
    if (!Dedans(colonne, rangee)) return vide;
    return cellules_[static_cast<std::size_t>(rangee)][static_cast<std::size_t>(colonne)];
}

}  // namespace krt
