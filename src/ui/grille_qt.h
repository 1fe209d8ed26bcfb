#pragma once
// Recopie entre la grille de textes de la logique et un QTableWidget.
// La rangée 0 de TGrille est la rangée d'en-têtes : elle va dans les en-têtes horizontaux.
#include "texte/grille.h"

class QTableWidget;

namespace krt {

// Redimensionne la table (rangées - 1 lignes de données) et y copie toutes les cellules.
void CopierDansTable(const TGrille& grille, QTableWidget* table);
// Relit la table, en-têtes en rangée 0 ; une cellule sans élément donne un texte vide.
TGrille LireTable(const QTableWidget* table);
// Élargit chaque colonne dont l'en-tête ou une case ne tient pas dans la largeur donnée
// (jamais de "…" : "Abs", "Matchs"...) ; les autres gardent leur largeur.
void ElargirAuContenu(QTableWidget* table);

}  // namespace krt
