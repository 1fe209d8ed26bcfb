#pragma once
// Grille de textes indépendante de Qt : les lecteurs la remplissent, les fenêtres
// la recopient dans leur QTableWidget. Rien ne s'écrit hors de la grille.
#include <string>
#include <vector>

namespace krt {

class TGrille {
public:
    TGrille() = default;
    TGrille(int colonnes, int rangees) { Redimensionner(colonnes, rangees); }

    // Les cellules déjà présentes gardent leur texte.
    void Redimensionner(int colonnes, int rangees);
    int NbColonnes() const { return colonnes_; }
    int NbRangees() const { return static_cast<int>(cellules_.size()); }
    bool Dedans(int colonne, int rangee) const {
        return colonne >= 0 && rangee >= 0 && colonne < colonnes_ && rangee < NbRangees();
    }
    // Écriture ignorée hors de la grille.
    void Ecrire(int colonne, int rangee, std::string texte);
    // Texte vide hors de la grille.
    const std::string& Lire(int colonne, int rangee) const;

private:
    int colonnes_ = 0;
    std::vector<std::vector<std::string>> cellules_;  // [rangée][colonne]
};

}  // namespace krt
