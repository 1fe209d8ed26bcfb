/*
 * Shows a team file read-only in an MDI sub-window: two title boxes side by side above a 17-column
 * player grid. VoirEquipe creates the widget, sizes the sub-window around its client area, then
 * calls Charger, which reads the file's lines, builds the grid and the two-line titles inside
 * DansFichier, and widens each title to its longest line. The sub-window then grows by whatever
 * extra width the titles demand. CommandeVoirEquipe only asks for the file.
 */
#include "team/fenetre_affichbsn.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTextDocument>
#include <QVBoxLayout>

#include "team/affichage.h"
#include "team/bsn.h"
#include "texte/erreurs.h"
#include "texte/fichiers.h"
#include "ui/codec.h"
#include "ui/contexte.h"
#include "ui/grille_qt.h"
#include "ui/ouvrir.h"

namespace krt {

namespace {

// The box is fixed at 40 pixels high, with no scroll bars and no wrapping, so text past its width
// is clipped until AjusterTitre widens it.
QPlainTextEdit* NouveauTitre(QWidget* parent, const char* nom, int largeur, bool gras) {
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName(nom);
    memo->setReadOnly(true);
    memo->setFrameShape(QFrame::NoFrame);
    memo->setFixedSize(largeur, 40);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont police("Arial");
    police.setPixelSize(16);
    police.setBold(gras);
    memo->setFont(police);
    return memo;
}

// Le titre garde sa largeur d'origine, élargie pour montrer sa plus longue ligne
// (un long nom de stade).
void AjusterTitre(QPlainTextEdit* memo, int largeur) {
    // Each line needs its advance plus both document margins plus 8 pixels; with a margin of 4, a
    // 300-pixel line needs 316, which beats a starting width of 250.
    int voulue = largeur;
    const QFontMetrics mesure(memo->font());
    for (const QString& ligne : memo->toPlainText().split('\n'))
        voulue = qMax(voulue, mesure.horizontalAdvance(ligne) +
                                  2 * static_cast<int>(memo->document()->documentMargin()) + 8);
    memo->setFixedWidth(voulue);
}

// Each stored line is converted by VersUnicode, and the two are joined by a newline so the box
// shows them as two lines.
QString DeuxLignes(const std::array<std::string, 2>& lignes) {
    return VersUnicode(lignes[0]) + '\n' + VersUnicode(lignes[1]);
}

}  // namespace

TAffichBSN::TAffichBSN(QWidget* parent)
    : QWidget(parent),
      titre_(NouveauTitre(this, "Titre", 250, true)),
      titre2_(NouveauTitre(this, "titre2", 400, false)),
      liste_(new QTableWidget(this)) {
    setObjectName("TAffichBSN");
    setWindowTitle(QStringLiteral("Equipe BSN"));

    // Titre : rouge sur la couleur des menus.
    QPalette p = titre_->palette();
    p.setColor(QPalette::Base, QApplication::palette("QMenu").color(QPalette::Window));
    p.setColor(QPalette::Text, Qt::red);
    titre_->setPalette(p);

    liste_->setObjectName("ListeJoueur");
    liste_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    liste_->setShowGrid(false);
    liste_->verticalHeader()->hide();
    liste_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    liste_->verticalHeader()->setMinimumSectionSize(1);  // sinon la police impose plus de 17 pixels
    liste_->verticalHeader()->setDefaultSectionSize(17);
    // Starts the table from an empty 17-column, two-row grid, so the column widths below have
    // columns to apply to before any file is loaded.
    CopierDansTable(TGrille(kColonnesCompletes, 2), liste_);
    const int largeurs[] = {40, 120, 54, 40, 41};
    // The first five columns take the listed widths; every later column gets 40 pixels.
    for (int c = 0; c < kColonnesCompletes; ++c) liste_->setColumnWidth(c, c < 5 ? largeurs[c] : 40);

    auto* titres = new QHBoxLayout;
    titres->setContentsMargins(0, 0, 0, 0);
    titres->setSpacing(0);
    titres->addWidget(titre_);
    titres->addWidget(titre2_);
    titres->addStretch();
    auto* disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->setSpacing(0);
    disposition->addLayout(titres);
    disposition->addWidget(liste_);
    resize(700, 390);
}

void TAffichBSN::Charger(const QString& fichier) {
    const std::string chemin = VersAnsi(fichier);
    const TLignes lignes = LireLignesFichier(chemin);
    TGrille grille;
    // The lambda sizes the grid from the player count, sets the window title to the file path and
    // returns the titles read along with the grid; if it throws, the title boxes and the table
    // below are left untouched.
    const TTitresBSN titres = DansFichier(chemin, [&] {
        grille = GrilleAffichage(NombreJoueursAffiches(lignes));
        setWindowTitle(fichier);
        return LectureAffichage(lignes, grille);
    });
    titre_->setPlainText(DeuxLignes(titres.Titre));
    titre2_->setPlainText(DeuxLignes(titres.Titre2));
    // The widths are the ones given at construction, so a title never gets narrower than it
    // started.
    AjusterTitre(titre_, 250);
    AjusterTitre(titre2_, 400);
    // Les deux titres côte à côte, sans marge.
    setMinimumWidth(titre_->width() + titre2_->width());
    CopierDansTable(grille, liste_);
    ElargirAuContenu(liste_);
}

void CommandeVoirEquipe(TContexte& ctx) {
    const QString choisi = ctx.ChoisirFichier(QStringLiteral("Chargement équipe BSN"),
                                              QStringLiteral("Fichier Equipe (*.BSN)|*.bsn"));
    // An empty choice means the dialog was cancelled.
    if (choisi.isEmpty()) return;
    VoirEquipe(ctx, choisi);
}

TAffichBSN* VoirEquipe(TContexte& ctx, const QString& fichier) {
    auto* fenetre = new TAffichBSN;
    // The widget's size is read before AjouterFenetre. The frame is then the gap between the
    // sub-window and the widget: a 700-wide widget inside a 710-wide sub-window gives a 10-pixel
    // frame, and the sub-window becomes 710 wide.
    const QSize taille = fenetre->size();
    QMdiSubWindow* sous = ctx.AjouterFenetre(fenetre);
    // La zone cliente garde sa taille : le cadre s'y ajoute.
    sous->resize(taille + sous->size() - fenetre->size());
    fenetre->Charger(fichier);
    // Des titres élargis élargissent la fenêtre.
    const int manque = fenetre->minimumWidth() - fenetre->width();
    // For example, titles of 300 and 450 pixels need 750; a 700-wide widget then makes the
    // sub-window grow by 50.
    if (manque > 0) sous->resize(sous->width() + manque, sous->height());
    // Une mosaïque ne coupe pas les titres ; la grille, elle, défile.
    sous->setMinimumWidth(sous->minimumSizeHint().width());
    return fenetre;
}

}  // namespace krt
