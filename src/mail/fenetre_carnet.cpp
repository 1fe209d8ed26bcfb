/*
 * Shows the team address list in a three-column table with an entry form below it. Selecting a row
 * copies that row into the form. Add, Modify and Delete change the in-memory copy liste_, mark the
 * window modified and redraw the table through Afficher, and Add inserts each new row at its
 * sorted place. Nothing is written until the window closes: closeEvent writes the list only when
 * it was modified, and if writing fails it lets the user close anyway. The row numbered
 * kNumeroArbitre can be neither deleted nor renumbered.
 */
#include "mail/fenetre_carnet.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "config/parametres.h"
#include "texte/cp1252.h"
#include "ui/codec.h"
#include "ui/contexte.h"
#include "ui/dialogues.h"
#include "ui/grille_qt.h"
#include "ui/protection.h"

namespace krt {

namespace {

// Sets an object name on each button so it can be found by that name; Zone does the same for the
// entry fields.
QPushButton* Bouton(QWidget* parent, const char* nom, const QString& legende) {
    auto* bouton = new QPushButton(legende, parent);
    bouton->setObjectName(nom);
    return bouton;
}

QLineEdit* Zone(QWidget* parent, const char* nom) {
    auto* zone = new QLineEdit(parent);
    zone->setObjectName(nom);
    return zone;
}

// Les numéros se rangent par ordre : une ligne ajoutée va avant le premier numéro plus grand.
int PlaceDeRangement(const TListeAdresses& liste, const std::string& numero) {
    // Numbers compare as strings: "07" among "01", "05", "12" gets index 2; a duplicate goes after
    // the equal rows, and an empty list gives 0.
    for (std::size_t i = 0; i < liste.size(); ++i)
        if (liste[i].Numero > numero) return static_cast<int>(i);
    return static_cast<int>(liste.size());
}

}  // namespace

TCarnetAdresses::TCarnetAdresses(TContexte& ctx, TListeAdresses liste, QWidget* parent)
    : QWidget(parent),
      ctx_(ctx),
      liste_(std::move(liste)),
      table_(new QTableWidget(0, 3, this)),
      numero_(Zone(this, "Numero")),
      nom_(Zone(this, "NomEquipe")),
      adresse_(Zone(this, "Adresse")),
      ajouter_(Bouton(this, "Ajouter", QStringLiteral("Ajouter"))),
      modifier_(Bouton(this, "Modifier", QStringLiteral("Modifier"))),
      supprimer_(Bouton(this, "Supprimer", QStringLiteral("Supprimer"))),
      fermer_(Bouton(this, "Fermer", QStringLiteral("Fermer"))) {
    setObjectName("TCarnetAdresses");
    // Qt replaces "[*]" with a modification mark while setWindowModified(true) is in effect.
    setWindowTitle(QStringLiteral("Adresses des équipes[*]"));
    table_->setObjectName("Liste");
    table_->setHorizontalHeaderLabels({QStringLiteral("N°"), QStringLiteral("Nom"), QStringLiteral("Adresse")});
    // Cells can't be edited directly; all changes go through the form fields and the buttons.
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);
    // Team numbers are at most two characters long.
    numero_->setMaxLength(2);

    auto* saisie = new QFormLayout;
    saisie->addRow(QStringLiteral("Numéro"), numero_);
    saisie->addRow(QStringLiteral("Nom"), nom_);
    saisie->addRow(QStringLiteral("Adresse"), adresse_);
    auto* boutons = new QHBoxLayout;
    boutons->addWidget(ajouter_);
    boutons->addWidget(modifier_);
    boutons->addWidget(supprimer_);
    boutons->addStretch();
    boutons->addWidget(fermer_);
    auto* disposition = new QVBoxLayout(this);
    disposition->addWidget(table_, 1);
    disposition->addLayout(saisie);
    disposition->addLayout(boutons);

    connect(table_, &QTableWidget::itemSelectionChanged, this, &TCarnetAdresses::ListeSelection);
    connect(ajouter_, &QPushButton::clicked, this, &TCarnetAdresses::AjouterClick);
    connect(modifier_, &QPushButton::clicked, this, &TCarnetAdresses::ModifierClick);
    connect(supprimer_, &QPushButton::clicked, this, &TCarnetAdresses::SupprimerClick);
    connect(fermer_, &QPushButton::clicked, this, [this] { FermerFenetre(this); });
    // Fills the table without selecting any row, so the form starts empty.
    Afficher(-1);
}

void TCarnetAdresses::Afficher(int selection) {
    // Signals are blocked during the rebuild so ListeSelection does not run on half-filled rows;
    // the requested row is selected after unblocking, which refills the form from it.
    table_->blockSignals(true);
    table_->setRowCount(static_cast<int>(liste_.size()));
    for (int r = 0; r < table_->rowCount(); ++r) {
        const TAdresse& a = liste_[static_cast<std::size_t>(r)];
        const std::string textes[] = {a.Numero, a.Nom, a.Email};
        for (int c = 0; c < 3; ++c) table_->setItem(r, c, new QTableWidgetItem(VersUnicode(textes[c])));
    }
    // Chaque nom et chaque adresse se lisent en entier : la table demande la largeur de ses colonnes.
    ElargirAuContenu(table_);
    // The minimum width is both frame sides, plus the scrollbar, plus the header if shown, plus
    // every column width; qMax means the table only ever grows and never shrinks.
    int largeur = 2 * table_->frameWidth() + table_->verticalScrollBar()->sizeHint().width();
    if (table_->verticalHeader()->isVisible()) largeur += table_->verticalHeader()->width();
    for (int c = 0; c < table_->columnCount(); ++c) largeur += table_->columnWidth(c);
    table_->setMinimumWidth(qMax(table_->minimumWidth(), largeur));
    table_->clearSelection();
    table_->blockSignals(false);
    if (selection >= 0 && selection < table_->rowCount()) table_->selectRow(selection);
}

int TCarnetAdresses::Selection() const {
    const auto rangees = table_->selectionModel()->selectedRows();
    // With SingleSelection at most one row is selected; no selection gives -1.
    return rangees.isEmpty() ? -1 : rangees.first().row();
}

void TCarnetAdresses::ListeSelection() {
    const int r = Selection();
    // With no selection, the form keeps whatever it holds.
    if (r < 0) return;
    const TAdresse& a = liste_[static_cast<std::size_t>(r)];
    numero_->setText(VersUnicode(a.Numero));
    nom_->setText(VersUnicode(a.Nom));
    adresse_->setText(VersUnicode(a.Email));
}

TAdresse TCarnetAdresses::Saisie() const {
    // The fields are converted back to the Windows-1252 bytes the list stores, which is also the
    // form ErreurAdresse and EcritAdresses receive.
    return {VersAnsi(numero_->text()), VersAnsi(nom_->text()), VersAnsi(adresse_->text())};
}

// ErreurAdresse runs first; `place` excludes the row being replaced from the duplicate check, so a
// row keeping its own number passes, and -1 excludes no row.
std::optional<std::string> TCarnetAdresses::Refus(const TAdresse& a, int place) const {
    if (auto erreur = ErreurAdresse(a)) return erreur;
    for (int i = 0; i < static_cast<int>(liste_.size()); ++i)
        if (i != place && liste_[static_cast<std::size_t>(i)].Numero == a.Numero)
            return Ansi("Le numéro ") + a.Numero + Ansi(" est déjà utilisé.");
    return std::nullopt;
}

void TCarnetAdresses::AjouterClick() {
    const TAdresse a = Saisie();
    if (const auto refus = Refus(a, -1)) {
        ctx_.Dialogues.Message(this, VersUnicode(*refus));
        return;
    }
    // The new row is inserted at its sorted place and then selected.
    const int place = PlaceDeRangement(liste_, a.Numero);
    liste_.insert(liste_.begin() + place, a);
    setWindowModified(true);
    Afficher(place);
}

void TCarnetAdresses::ModifierClick() {
    const int r = Selection();
    if (r < 0) {
        ctx_.Dialogues.Message(this, QStringLiteral("Choisissez d'abord la ligne à modifier dans la liste."));
        return;
    }
    const TAdresse a = Saisie();
    TAdresse& ancienne = liste_[static_cast<std::size_t>(r)];
    // Checked before Refus, so the referee-row message wins over any validation message.
    if (ancienne.Numero == kNumeroArbitre && a.Numero != kNumeroArbitre) {
        ctx_.Dialogues.Message(this, QStringLiteral("La ligne 00 de l'arbitre garde son numéro."));
        return;
    }
    if (const auto refus = Refus(a, r)) {
        ctx_.Dialogues.Message(this, VersUnicode(*refus));
        return;
    }
    // Re-saving an unchanged entry leaves the window unmodified.
    if (ancienne == a) return;
    ancienne = a;
    setWindowModified(true);
    Afficher(r);
}

void TCarnetAdresses::SupprimerClick() {
    const int r = Selection();
    if (r < 0) {
        ctx_.Dialogues.Message(this, QStringLiteral("Choisissez d'abord la ligne à supprimer dans la liste."));
        return;
    }
    if (liste_[static_cast<std::size_t>(r)].Numero == kNumeroArbitre) {
        ctx_.Dialogues.Message(this, VersUnicode(MessageArbitreIndelebile()));
        return;
    }
    liste_.erase(liste_.begin() + r);
    setWindowModified(true);
    // Selects the row that moved into the deleted place, or else the new last row: deleting index
    // 4 of five rows selects index 3, and an emptied list selects nothing.
    Afficher(std::min(r, static_cast<int>(liste_.size()) - 1));
}

void TCarnetAdresses::closeEvent(QCloseEvent* evenement) {
    // Rien de changé : krt.ini n'est pas touché.
    if (!isWindowModified()) {
        evenement->accept();
        return;
    }
    // Proteger reports whether EcritAdresses succeeded; on failure, the user either closes without
    // saving or the close is ignored and the edits stay open.
    const bool ecrit = Proteger(ctx_.Dialogues, this, [this] { EcritAdresses(ctx_.Parametres, liste_); });
    if (ecrit) {
        setWindowModified(false);
        evenement->accept();
    } else if (ctx_.Dialogues.Confirmer(this,
                                        QStringLiteral("La liste d'adresses n'a pas pu être écrite dans krt.ini.\n"
                                                       "Fermer la fenêtre quand même ?"))) {
        evenement->accept();
    } else {
        evenement->ignore();
    }
}

void OuvrirCarnetAdresses(TContexte& ctx) {
    // Une liste illisible (krt.ini sans [MAIL] ou [FIN MAIL]) : le message, pas de fenêtre.
    Proteger(ctx.Dialogues, ctx.Principale, [&ctx] {
        // The window is created without a parent and handed to ctx.AjouterFenetre, then sized by
        // AjusterAuContenu.
        auto* fenetre = new TCarnetAdresses(ctx, ListeAdresses(ctx.Parametres));
        ctx.AjouterFenetre(fenetre);
        AjusterAuContenu(fenetre);
    });
}

}  // namespace krt
