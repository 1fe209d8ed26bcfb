/*
 * Shows, in a child window, the earlier versions of one orders file kept by the day folder's
 * history, with the text of the selected version beside the list. Remplir loads the list, newest
 * first, through THistoriqueOrdres and selects the first row. Changing the row reloads the text
 * pane through VersionsChange. RestaurerClick asks for confirmation, writes the chosen version
 * back through RestaurerVersion, then calls Remplir again because the replaced orders become a new
 * version. VoirVersionsOrdres opens the window only when at least one version exists.
 */
#include "orders/fenetre_versionsordres.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "texte/erreurs.h"
#include "texte/fichiers.h"
#include "ui/codec.h"
#include "ui/contexte.h"
#include "ui/dialogues.h"
#include "ui/protection.h"

namespace krt {

TVersionsOrdres::TVersionsOrdres(TContexte& ctx, std::string dossier, std::string nom, const QString& qui,
                                 QWidget* parent)
    : QWidget(parent),
      ctx_(ctx),
      dossier_(std::move(dossier)),
      nom_(std::move(nom)),
      liste_(new QListWidget(this)),
      contenu_(new QPlainTextEdit(this)),
      restaurer_(new QPushButton(QStringLiteral("&Restaurer cette version"), this)) {
    setObjectName("TVersionsOrdres");
    setWindowTitle(QStringLiteral("Versions précédentes - ") + VersUnicode(nom_));
    liste_->setObjectName("Versions");
    contenu_->setObjectName("Contenu");
    contenu_->setReadOnly(true);
    restaurer_->setObjectName("Restaurer");
    restaurer_->setToolTip(QStringLiteral("Remettre cette version à la place des ordres présents"));
    auto* titre = new QLabel(qui + " : " + VersUnicode(dossier_ + nom_), this);
    titre->setObjectName("Fichier");
    auto* haut = new QHBoxLayout;
    haut->addWidget(liste_, 1);
    haut->addWidget(contenu_, 2);
    auto* colonne = new QVBoxLayout(this);
    colonne->addWidget(titre);
    colonne->addLayout(haut, 1);
    colonne->addWidget(restaurer_, 0, Qt::AlignRight);
    // Both slots are wired through ctx_.Dialogues before Remplir runs, so selecting row 0 there
    // already fills the text pane.
    Relier(liste_, &QListWidget::currentRowChanged, this, ctx_.Dialogues, &TVersionsOrdres::VersionsChange);
    Relier(restaurer_, &QPushButton::clicked, this, ctx_.Dialogues, &TVersionsOrdres::RestaurerClick);
    resize(720, 360);
    Remplir();
}

void TVersionsOrdres::Remplir() {
    // versions_ is refreshed before the list is cleared, so any row change raised while rebuilding
    // is checked against the new vector, not the old one.
    versions_ = THistoriqueOrdres(dossier_).Versions(nom_);
    liste_->clear();
    for (const TVersionOrdres& v : versions_)
        liste_->addItem(QStringLiteral("Remplacés le %1 (%2)")
                            .arg(VersUnicode(FormaterDate(v.Date)), VersUnicode(TexteOrigine(v.Origine))));
    restaurer_->setEnabled(!versions_.empty());
    // With no versions the list keeps no current row and the button stays disabled, which leaves
    // the text pane empty.
    if (!versions_.empty()) liste_->setCurrentRow(0);
}

void TVersionsOrdres::VersionsChange() {
    const int i = liste_->currentRow();
    contenu_->clear();
    // A row of -1 means no current row, and the size check keeps a stale index from reading past
    // versions_.
    if (i < 0 || static_cast<std::size_t>(i) >= versions_.size()) return;
    contenu_->setPlainText(VersUnicode(LireFichier(versions_[static_cast<std::size_t>(i)].Fichier)));
}

void TVersionsOrdres::RestaurerClick() {
    const int i = liste_->currentRow();
    if (i < 0 || static_cast<std::size_t>(i) >= versions_.size()) return;
    // This is a copy rather than a reference because Remplir below replaces versions_.
    const TVersionOrdres v = versions_[static_cast<std::size_t>(i)];
    const QString question =
        QStringLiteral(
            "Restaurer dans %1 la version remplacée le %2 (%3) ?\n"
            "Les ordres présents seront gardés dans l'historique.")
            .arg(VersUnicode(nom_), VersUnicode(FormaterDate(v.Date)), VersUnicode(TexteOrigine(v.Origine)));
    if (!ctx_.Dialogues.Confirmer(this, question)) return;
    // Restoring moves the present orders into the history, so the list gains an entry and must be
    // read again.
    RestaurerVersion(dossier_, nom_, v.Fichier);
    Remplir();
}

void VoirVersionsOrdres(TContexte& ctx, const std::string& dossier, const std::string& nom, const QString& qui) {
    if (THistoriqueOrdres(dossier).Versions(nom).empty()) {
        ctx.Dialogues.Message(
            ctx.Principale,
            QStringLiteral("Aucune version précédente de %1 dans %2").arg(VersUnicode(nom), VersUnicode(dossier)));
        return;
    }
    ctx.AjouterFenetre(new TVersionsOrdres(ctx, dossier, nom, qui));
}

}  // namespace krt
