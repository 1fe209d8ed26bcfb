/*
 * Builds a read-only sheet of QLabels for one loaded orders file: the team name, one row per
 * lined-up player with position, name and level, the penalty taker, whether the HJ is played, and
 * a points grid with one column per line from GB to AV. The constructor creates every label with a
 * fixed object name and lays them out, and Affiche then fills them from a TEqMatch, taking
 * sub-totals and totals from RepartitionPoints. CommandeVoirEquipeMatch asks for a .ORD file,
 * loads it and passes it to VoirEqMatch, which adds the sheet through ctx.AjouterFenetre and shows
 * it maximized.
 */
#include "orders/fenetre_visuajournee.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/codec.h"
#include "ui/contexte.h"
#include "ui/dialogues.h"
#include "ui/ouvrir.h"
#include "ui/protection.h"

namespace krt {

namespace {

// Le bouton Quitter garde le nom d'objet que les tests cherchent.
constexpr const char* kNomBoutonQuitter = "Button1";

// Noms des étiquettes tels que la fiche les a toujours portés (casse comprise).
const char* const kNomsPos[11] = {"Pos1", "Pos2", "Pos3", "Pos4",  "Pos5", "Pos6",
                                  "Pos7", "Pos8", "Pos9", "Pos10", "Pos11"};
// Index i of each name table labels lined-up player i, so every table needs at least
// kJoueursAlignes entries.
const char* const kNomsNom[11] = {"Nom1", "Nom2", "nom3", "nom4",  "nom5", "nom6",
                                  "nom7", "nom8", "nom9", "nom10", "Nom11"};
const char* const kNomsNiv[11] = {"niv1", "niv2", "niv3", "niv4",  "niv5", "niv6",
                                  "niv7", "niv8", "niv9", "niv10", "Niv11"};
const char* const kLignes[5] = {"GB", "LB", "DF", "MT", "AV"};
const char* const kTitresColonnes[5] = {"TotGB", "TotLB", "TotDF", "TotMT", "TotAV"};
const char* const kNomsSst[5] = {"NGBsst", "NLBsst", "NDFsst", "NMTsst", "NAVsst"};
const char* const kNomsJD[5] = {"NGBJD", "NLBJD", "NDFJD", "NMTJD", "NAVJD"};
// A nullptr entry means that line has no cell in the row, so CreerRepartition leaves dom_ and mot_
// null for that column and Affiche skips it.
const char* const kNomsDom[5] = {nullptr, nullptr, "NDFDom", "NMTDom", "NAVDom"};
const char* const kNomsMot[5] = {nullptr, nullptr, "NDFMot", "NMTMot", "NAVMot"};
const char* const kNomsTot[5] = {"NGBTot", "NLBtot", "NDFtot", "NMTTot", "NAVtot"};

}  // namespace

TVisuaJournee::TVisuaJournee(IDialogues& dialogues, QWidget* parent) : QWidget(parent), dialogues_(dialogues) {
    setObjectName("TVisuaJournee");
    setWindowTitle(QStringLiteral("Equipe Match"));
    auto* joueurs = new QGridLayout;
    // CreerJoueurs and CreerRepartition set the label pointers that Affiche writes to, so they
    // must run before any call to Affiche.
    CreerJoueurs(joueurs);
    auto* repartition = new QGridLayout;
    CreerRepartition(repartition);
    auto* quitter = new QPushButton(QStringLiteral("Quitter"), this);
    quitter->setObjectName(kNomBoutonQuitter);
    Relier(quitter, &QPushButton::clicked, this, dialogues_, &TVisuaJournee::QuitterClick);

    // Une feuille compacte en haut à gauche, même quand la fenêtre est agrandie.
    auto* droite = new QVBoxLayout;
    droite->addLayout(repartition);
    droite->addStretch();
    droite->addWidget(quitter, 0, Qt::AlignRight);
    auto* haut = new QHBoxLayout;
    haut->addLayout(joueurs);
    haut->addSpacing(40);
    haut->addLayout(droite);
    haut->addStretch();
    auto* tout = new QVBoxLayout(this);
    tout->addLayout(haut);
    tout->addStretch();
}

// Each label is parented to the widget, so it is deleted with the window, and its object name lets
// it be found by name.
QLabel* TVisuaJournee::Etiquette(const char* nom, const QString& legende) {
    auto* e = new QLabel(legende, this);
    e->setObjectName(QString::fromLatin1(nom));
    return e;
}

void TVisuaJournee::CreerJoueurs(QGridLayout* grille) {
    nEquipe_ = Etiquette("NEquipe", QStringLiteral("Equipe : "));
    // Row 0 spans the three player columns, and its caption stays as a prefix that Affiche appends
    // the team name to.
    grille->addWidget(nEquipe_, 0, 0, 1, 3);
    grille->addWidget(Etiquette("PosTitre", QStringLiteral("Pos.")), 1, 0);
    QLabel* nomTitre = Etiquette("NomTitre", QStringLiteral("Nom"));
    const QString conseil = QStringLiteral("Double-click pour selctionner le joueur");
    nomTitre->setToolTip(conseil);
    nomTitre->setStatusTip(conseil);
    grille->addWidget(nomTitre, 1, 1);
    grille->addWidget(Etiquette("NivTitre", QStringLiteral("Niv.")), 1, 2);
    // Player i sits on grid row i + 2, below the team line and the column titles, so with 11
    // players the last one lands on row 12.
    for (int i = 0; i < kJoueursAlignes; ++i) {
        pos_[i] = Etiquette(kNomsPos[i], QStringLiteral("Pos"));
        nom_[i] = Etiquette(kNomsNom[i], QStringLiteral("Nom"));
        niv_[i] = Etiquette(kNomsNiv[i], QStringLiteral("Niv"));
        grille->addWidget(pos_[i], i + 2, 0);
        grille->addWidget(nom_[i], i + 2, 1);
        grille->addWidget(niv_[i], i + 2, 2);
    }
    nPeno_ = Etiquette("NPeno", QStringLiteral("Tireur De Pénalty"));
    nzhj_ = Etiquette("NZHJ", QStringLiteral("Zone HJ"));
    // Rows 13 and 14 come right after the 11 player rows, which fill rows 2 to 12.
    grille->addWidget(nPeno_, 13, 0, 1, 3);
    grille->addWidget(nzhj_, 14, 0, 1, 3);
    grille->setColumnMinimumWidth(1, 200);
    grille->setHorizontalSpacing(12);
}

void TVisuaJournee::CreerRepartition(QGridLayout* grille) {
    grille->setHorizontalSpacing(16);
    // Row 0 holds the title and row 1 the line headings in columns 1 to 5. Rows 2 to 6 hold Ss
    // Total, Jeu Dur, Domicile, Motivation and Total, each with its title in column 0.
    grille->addWidget(Etiquette("NTotal", QStringLiteral("Répartition des Points")), 0, 0, 1, 6);
    const char* const titresLignes[5][2] = {{"Label1", "Ss Total"},
                                            {"Label2", "Jeu Dur"},
                                            {"Label3", "Domicile"},
                                            {"Label4", "Motivation"},
                                            {"Label5", "Total"}};
    for (int r = 0; r < 5; ++r)
        grille->addWidget(Etiquette(titresLignes[r][0], QString::fromUtf8(titresLignes[r][1])), r + 2, 0);
    // Each cell shows 0 until Affiche sets the real values.
    const auto zero = QStringLiteral("0");
    for (int l = 0; l < 5; ++l) {
        grille->addWidget(Etiquette(kTitresColonnes[l], QString::fromLatin1(kLignes[l])), 1, l + 1);
        sst_[l] = Etiquette(kNomsSst[l], zero);
        jd_[l] = Etiquette(kNomsJD[l], zero);
        tot_[l] = Etiquette(kNomsTot[l], zero);
        grille->addWidget(sst_[l], 2, l + 1);
        grille->addWidget(jd_[l], 3, l + 1);
        grille->addWidget(tot_[l], 6, l + 1);
        // Domicile et motivation n'ont pas de case pour le gardien et le libéro.
        if (kNomsDom[l]) {
            dom_[l] = Etiquette(kNomsDom[l], zero);
            mot_[l] = Etiquette(kNomsMot[l], zero);
            grille->addWidget(dom_[l], 4, l + 1);
            grille->addWidget(mot_[l], 5, l + 1);
        }
    }
}

void TVisuaJournee::Affiche(TEqMatch rec) {
    // The team name is appended to the caption set in CreerJoueurs, so the label reads the prefix
    // followed by the name.
    nEquipe_->setText(nEquipe_->text() + VersUnicode(rec.Equipe.Nom));
    for (int i = 0; i < kJoueursAlignes; ++i) {
        // Joueurs is read from index 1, so label row i shows player i + 1, and index 0 is never
        // shown.
        const TJoueurBSN& j = rec.Equipe.Joueurs[i + 1];
        pos_[i]->setText(VersUnicode(j.Position));
        nom_[i]->setText(VersUnicode(j.Nom));
        niv_[i]->setText(QString::number(j.Niveau));
    }
    nPeno_->setText("Penalty : " + VersUnicode(rec.Penalty.Nom));
    // Only an HJ value of exactly 1 counts as playing, and any other value shows the negative
    // text.
    nzhj_->setText(rec.HJ == 1 ? QStringLiteral("Joue le HJ") : QStringLiteral("Ne joue pas le HJ"));
    // Ss Total and Total come from RepartitionPoints, while Jeu Dur, Domicile and Motivation are
    // shown straight from the record.
    const TRepartition r = RepartitionPoints(rec);
    for (int l = 0; l < 5; ++l) {
        jd_[l]->setText(QString::number(rec.JeuDur[l]));
        sst_[l]->setText(QString::number(r.SsTotal[l]));
        tot_[l]->setText(QString::number(r.Total[l]));
        // dom_ and mot_ are null for GB and LB, so those columns get no value.
        if (dom_[l]) dom_[l]->setText(QString::number(rec.AvDomicile[l]));
        if (mot_[l]) mot_[l]->setText(QString::number(rec.Motivation[l]));
    }
}

void TVisuaJournee::QuitterClick() { FermerFenetre(this); }

TVisuaJournee* VoirEqMatch(TContexte& ctx, const QString& chemin, const TEqMatch& rec) {
    // An empty path opens nothing and returns nullptr, so callers must test the result.
    if (chemin.isEmpty()) return nullptr;
    auto* fenetre = new TVisuaJournee(ctx.Dialogues);
    fenetre->setWindowTitle("Eq. Match [" + chemin + "]");
    fenetre->Affiche(rec);
    // Affiche runs before the window is added, so the sheet appears already filled.
    ctx.AjouterFenetre(fenetre)->showMaximized();
    return fenetre;
}

void CommandeVoirEquipeMatch(TContexte& ctx) {
    // An empty path returns before anything is loaded.
    const QString chemin = ctx.ChoisirFichier(QStringLiteral("Ouvrir Equipe Match"),
                                              QStringLiteral("Fichier Equipe Match (*.ORD)|*.ord"));
    if (chemin.isEmpty()) return;
    // Un chargement qui échoue lève son erreur ici : aucune visionneuse n'est ouverte.
    const TEqMatch rec = ChargementEq(VersAnsi(chemin));
    VoirEqMatch(ctx, chemin, rec);
    // The remembered file name is cleared only after a successful load and display, because a
    // failing ChargementEq throws before this line.
    ctx.Ouvrir.NomFichier.clear();
}

}  // namespace krt
