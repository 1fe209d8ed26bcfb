/*
 * Reads every message of the mailbox kept under [BOITE] and feeds each one to a TReleve. The
 * mailbox is asked for when it is unknown or gone. After one question about replacing corrected
 * orders, the result is shown as one table row per order block in a TReleveCourrier sub-window.
 * The window keeps the folder returned by the survey. Each row's number cell carries its file
 * name, so a double-click rebuilds the path and opens those orders. Cancelling the progress dialog
 * returns before Corriges and Terminer are called.
 */
#include "orders/fenetre_releve.h"

#include <algorithm>

#include <QDateTime>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "config/adresses.h"
#include "config/ini.h"
#include "mime/boite.h"
#include "orders/eqmatch.h"
#include "orders/fenetre_visuajournee.h"
#include "orders/historique.h"
#include "texte/fichiers.h"
#include "ui/codec.h"
#include "ui/contexte.h"
#include "ui/dialogues.h"
#include "ui/protection.h"

namespace krt {

namespace {

// Key under which the chosen mailbox path is read from and stored in the parameters.
const char* const kSectionBoite = "[BOITE]";
// La barre d'avancement compte en millièmes : une mbox de plusieurs Go tient dans un int.
constexpr int kPas = 1000;

// Builds a read-only cell, since the table only displays the survey; the table that receives it
// through setItem takes ownership.
QTableWidgetItem* Case(const QString& texte) {
    auto* c = new QTableWidgetItem(texte);
    c->setFlags(c->flags() & ~Qt::ItemIsEditable);
    return c;
}

}  // namespace

TReleveCourrier::TReleveCourrier(TContexte& ctx, const std::vector<TLigneReleve>& lignes, std::string dossier,
                                 QWidget* parent)
    : QWidget(parent), ctx_(ctx), dossier_(std::move(dossier)), liste_(new QTableWidget(this)) {
    setObjectName("TReleveCourrier");
    setWindowTitle(QStringLiteral("Relevé du courrier"));
    liste_->setObjectName("Liste");
    liste_->setColumnCount(6);
    liste_->setHorizontalHeaderLabels({QStringLiteral("Numéro"), QStringLiteral("Fichier"),
                                       QStringLiteral("Expéditeur"), QStringLiteral("Date"),
                                       QStringLiteral("Issue"), QStringLiteral("Détail")});
    // All rows are created up front so that, while filling, row r matches lignes[r].
    liste_->setRowCount(static_cast<int>(lignes.size()));
    liste_->setSelectionBehavior(QAbstractItemView::SelectRows);
    liste_->verticalHeader()->hide();
    for (int r = 0; r < static_cast<int>(lignes.size()); ++r) {
        const TLigneReleve& l = lignes[static_cast<std::size_t>(r)];
        auto* numero = Case(VersUnicode(l.Numero));
        // Le fichier suit sa rangée quand le tri la déplace.
        numero->setData(Qt::UserRole, VersUnicode(l.Fichier));
        liste_->setItem(r, 0, numero);
        liste_->setItem(r, 1, Case(VersUnicode(l.Fichier)));
        liste_->setItem(r, 2, Case(VersUnicode(l.Expediteur)));
        // Année d'abord : le tri du texte est celui des dates.
        liste_->setItem(
            r, 3,
            Case(l.Date != 0 ? QDateTime::fromSecsSinceEpoch(l.Date).toString(QStringLiteral("yyyy-MM-dd HH:mm"))
                             : QString()));
        liste_->setItem(r, 4, Case(VersUnicode(TexteIssue(l.Issue))));
        liste_->setItem(r, 5, Case(VersUnicode(l.Detail)));
    }
    // Sorting is switched on only after the fill: with sorting active, each setItem could move a
    // row while the loop still indexes rows by r.
    liste_->setSortingEnabled(true);
    liste_->resizeColumnsToContents();
    liste_->horizontalHeader()->setStretchLastSection(true);
    // A double-click anywhere in a row opens that row's orders; the column is ignored.
    Relier(liste_, &QTableWidget::cellDoubleClicked, this, ctx_.Dialogues,
           &TReleveCourrier::ListecellDoubleClicked);
    auto* decompte = new QLabel(VersUnicode(DecompteReleve(lignes)), this);
    decompte->setObjectName("Decompte");
    decompte->setContentsMargins(6, 2, 6, 0);
    auto* disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(0, 0, 0, 4);
    disposition->addWidget(liste_);
    disposition->addWidget(decompte);
    // Assez large pour lire chaque colonne, détail compris, sans dépasser un écran courant.
    int largeur = 2 * liste_->frameWidth() + liste_->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < liste_->columnCount(); ++c) largeur += liste_->columnWidth(c);
    // Example: columns summing to 1200 pixels give a width of 1000, and a sum of 350 gives 500;
    // the height is always 300, and sizeHint returns this size.
    taille_ = QSize(std::clamp(largeur, 500, 1000), 300);
    resize(taille_);
}

void TReleveCourrier::ListecellDoubleClicked(int rangee, int /*colonne*/) {
    // Column 0 is read instead of the clicked cell because it holds the file name in UserRole;
    // after a sort, rangee is the displayed row and item() follows it.
    const QTableWidgetItem* numero = liste_->item(rangee, 0);
    if (numero == nullptr) return;
    // The path is dossier_ followed directly by the file name, with no separator added here.
    const std::string chemin = dossier_ + VersAnsi(numero->data(Qt::UserRole).toString());
    // A row whose orders were not written to a regular file only shows a message.
    if (NatureDe(chemin) != TNature::Fichier) {
        ctx_.Dialogues.Message(this, QStringLiteral("Ces ordres n'ont pas été écrits : ") + VersUnicode(chemin));
        return;
    }
    VoirEqMatch(ctx_, VersUnicode(chemin), ChargementEq(chemin));
}

void CommandeReleverCourrier(TContexte& ctx) {
    const std::string gardee = ValeurSection(ctx.Parametres, kSectionBoite).value_or("");
    std::string boite = gardee;
    // Demandée la première fois, et quand la boîte gardée a disparu (l'ancienne proposée).
    if (boite.empty() || NatureDe(boite) == TNature::Absent) {
        const QString choisie = ctx.Dialogues.Saisir(
            ctx.Principale, QStringLiteral("Relever le courrier"),
            QStringLiteral("Boîte aux lettres (fichier mbox ou dossier Maildir) :"), VersUnicode(gardee));
        // A blank answer cancels the command; the stored path is rewritten only when the answer
        // differs from it.
        if (choisie.trimmed().isEmpty()) return;
        boite = VersAnsi(choisie.trimmed());
        if (boite != gardee) ChangeConf(ctx.Parametres, kSectionBoite, boite);
    }
    TReleve releve(ctx.Parametres, ListeAdresses(ctx.Parametres));
    {
        // The reader and the progress dialog live in this block, so both are destroyed before the
        // replacement question and the result window.
        mime::TLecteurBoite lecteur(boite);
        auto progression = ctx.Dialogues.Progression(ctx.Principale, QStringLiteral("Relevé du courrier…"), kPas);
        while (auto message = lecteur.Suivant()) {
            releve.Ajouter(*message);
            const std::size_t total = lecteur.Total();
            // Progress in thousandths: with 3 000 000 of 12 000 000 done, fait = 3 000 000 * 1000
            // / 12 000 000 = 250; a total of zero counts as finished.
            const int fait = total == 0 ? kPas : static_cast<int>(lecteur.Fait() * kPas / total);
            if (!progression->Avancer(fait)) {
                // The progress dialog is destroyed before the cancellation message, so it is
                // closed when that message appears.
                progression.reset();
                ctx.Dialogues.Message(ctx.Principale,
                                      QStringLiteral("Relevé annulé : aucun fichier n'a été écrit."));
                return;
            }
        }
    }
    const std::vector<TOrdresPresents> corriges = releve.Corriges();
    // Short-circuit: the question is asked only when some orders were corrected; otherwise
    // remplacer is false and no dialog is shown.
    const bool remplacer = !corriges.empty() &&
                           ctx.Dialogues.Demander(ctx.Principale, VersUnicode(QuestionRemplacerOrdres(corriges)));
    const std::vector<TLigneReleve> lignes = releve.Terminer(false, remplacer);
    if (lignes.empty()) {
        ctx.Dialogues.Message(ctx.Principale,
                              QStringLiteral("Aucun bloc d'ordres dans la boîte ") + VersUnicode(boite) + ".");
        return;
    }
    QMdiSubWindow* sous = ctx.AjouterFenetre(new TReleveCourrier(ctx, lignes, releve.Dossier()));
    sous->adjustSize();
    // Jamais plus large que la zone des fenêtres : le détail se lit alors en faisant défiler.
    if (ctx.Zone != nullptr) sous->resize(std::min(sous->width(), ctx.Zone->viewport()->width()), sous->height());
}

}  // namespace krt
