/*
 * Copies in both directions between a TGrille, whose row 0 holds the column headers, and a
 * QTableWidget whose data rows sit one row higher. Text crosses the boundary through VersUnicode
 * and VersAnsi.
 */
#include "ui/grille_qt.h"

#include <QHeaderView>
#include <QTableWidget>

#include "ui/codec.h"

namespace krt {

void CopierDansTable(const TGrille& grille, QTableWidget* table) {
    // A grid of N rows gives N-1 table rows, and an empty grid gives none. Its headers then read
    // as empty strings.
    const int rangees = grille.NbRangees() > 0 ? grille.NbRangees() - 1 : 0;
    table->setColumnCount(grille.NbColonnes());
    table->setRowCount(rangees);
    QStringList entetes;
    for (int c = 0; c < grille.NbColonnes(); ++c) entetes << VersUnicode(grille.Lire(c, 0));
    table->setHorizontalHeaderLabels(entetes);
    for (int r = 1; r <= rangees; ++r)
        for (int c = 0; c < grille.NbColonnes(); ++c) {
            // Existing items are reused and only their text is replaced. Missing items are created
            // and handed to the table.
            auto* item = table->item(r - 1, c);
            if (!item) {
                item = new QTableWidgetItem;
                table->setItem(r - 1, c, item);
            }
            item->setText(VersUnicode(grille.Lire(c, r)));
        }
}

TGrille LireTable(const QTableWidget* table) {
    // One extra row for the headers. A column without a header item keeps an empty header cell.
    TGrille grille(table->columnCount(), table->rowCount() + 1);
    for (int c = 0; c < table->columnCount(); ++c)
        if (const auto* h = table->horizontalHeaderItem(c)) grille.Ecrire(c, 0, VersAnsi(h->text()));
    for (int r = 0; r < table->rowCount(); ++r)
        for (int c = 0; c < table->columnCount(); ++c)
            if (const auto* item = table->item(r, c)) grille.Ecrire(c, r + 1, VersAnsi(item->text()));
    return grille;
}

void ElargirAuContenu(QTableWidget* table) {
    const QAbstractItemView* vue = table;  // sizeHintForColumn n'est public qu'ici
    for (int c = 0; c < table->columnCount(); ++c) {
        const int voulue = qMax(vue->sizeHintForColumn(c), table->horizontalHeader()->sectionSizeHint(c));
        // Columns are only ever widened, never narrowed.
        if (voulue > table->columnWidth(c)) table->setColumnWidth(c, voulue);
    }
}

}  // namespace krt
