/*
 * Edits a team file across three tabs. "Général" and "Club" hold line edits described by the
 * kGeneral and kClub tables, each bound to a TChampsEquipe string field through a member pointer;
 * "Joueurs" holds an editable player grid. IniPage resets the grid and, when given a file, EqMod
 * fills the fields from the file and the grid from its player sections. BoutonFinSaisieClick
 * converts and checks everything, asks for a path and writes with SauveBSN. The window-modified
 * flag is set by typing and by user edits to the grid, cleared only after a load or a save, and
 * closeEvent consults it before closing.
 */
#include "team/fenetre_configbsn.h"

#include <QAbstractItemDelegate>
#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <span>

#include "team/bsn.h"
#include "texte/fichiers.h"
#include "ui/codec.h"
#include "ui/contexte.h"
#include "ui/dialogues.h"
#include "ui/grille_qt.h"
#include "ui/ouvrir.h"
#include "ui/protection.h"

namespace krt {

namespace {

// Zones de saisie : nom d'objet, libellé, champ, étroite.
struct TZone {
    const char* Nom;
    const char* Libelle;
    // ChampsSaisis and MontrerChamps read and write the field through this pointer, so adding a
    // zone takes only one table row.
    std::string TChampsEquipe::*Champ;
    // A narrow zone is capped at 80 pixels wide.
    bool Etroite;
};

// Zone finds each edit by this object name, so names must differ across both tables.
const TZone kGeneral[] = {
    {"nomChamp", "Championnat", &TChampsEquipe::NomChamp, true},
    {"NomEquipe", "Nom de l'équipe", &TChampsEquipe::NomEquipe, false},
    {"NumEq", "Numéro de l'équipe", &TChampsEquipe::NumEq, true},
    {"NomJoueur", "Nom du joueur", &TChampsEquipe::NomJoueur, false},
    {"EmailJoueur", "Adresse email", &TChampsEquipe::EmailJoueur, false},
    {"NomStade", "Nom du stade", &TChampsEquipe::NomStade, false},
};

const TZone kClub[] = {
    {"Argent", "Argent en caisse", &TChampsEquipe::Argent, false},
    {"PV", "Points de Valeur", &TChampsEquipe::PV, false},
    {"PM", "Points de Motivation", &TChampsEquipe::PM, false},
    {"division", "Division", &TChampsEquipe::Division, false},
    {"j1", "Résultats J-1", &TChampsEquipe::J1, false},
    {"j2", "Résultat J-2", &TChampsEquipe::J2, false},
};

// Putting both tables in one list lets ChampsSaisis and MontrerChamps cover every zone in a single
// loop.
const std::span<const TZone> kToutesZones[] = {kGeneral, kClub};

// One labelled row per zone; the edits are children of the page, which lets findChildren and Zone
// reach them.
QWidget* PageDeZones(std::span<const TZone> zones, const char* nomPage) {
    auto* page = new QWidget;
    page->setObjectName(nomPage);
    auto* formulaire = new QFormLayout(page);
    for (const TZone& z : zones) {
        auto* zone = new QLineEdit(page);
        zone->setObjectName(z.Nom);
        if (z.Etroite) zone->setMaximumWidth(80);
        formulaire->addRow(new QLabel(QString::fromUtf8(z.Libelle), page), zone);
    }
    return page;
}

// Une cellule encore en saisie est validée, comme si l'arbitre avait quitté la cellule.
void ValiderCelluleEnCours(QTableWidget* table) {
    const QModelIndex courant = table->currentIndex();
    QWidget* editeur = table->indexWidget(courant);
    // With no open editor, there is nothing to commit.
    if (!editeur) return;
    QAbstractItemDelegate* delegue = table->itemDelegateForIndex(courant);
    // commitData writes the editor's text into its cell before LireTable reads the grid; without
    // it, the last typed cell would be lost.
    emit delegue->commitData(editeur);
    emit delegue->closeEditor(editeur);
}

}  // namespace

TConfigBSN::TConfigBSN(TContexte& ctx, QWidget* parent)
    : QWidget(parent), ctx_(ctx), pages_(new QTabWidget(this)), liste_(new QTableWidget) {
    setObjectName("TConfigBSN");
    setWindowTitle(QStringLiteral("saisieBSN[*]"));
    pages_->setObjectName("Pages");
    pages_->addTab(PageGeneral(), QStringLiteral("Général"));
    pages_->addTab(PageDeZones(kClub, "Club"), QStringLiteral("Club"));

    liste_->setObjectName("ListeJoueur");
    liste_->verticalHeader()->hide();
    liste_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    liste_->verticalHeader()->setMinimumSectionSize(1);  // sinon la police impose plus de 17 pixels
    liste_->verticalHeader()->setDefaultSectionSize(17);
    // The Tab key moves between cells instead of leaving the table.
    liste_->setTabKeyNavigation(true);
    MontrerGrille(GrilleEditeur());
    auto* joueurs = new QWidget;
    joueurs->setObjectName("Joueurs");
    auto* dispositionJoueurs = new QVBoxLayout(joueurs);
    dispositionJoueurs->setContentsMargins(0, 0, 0, 0);
    dispositionJoueurs->addWidget(liste_);
    pages_->addTab(joueurs, QStringLiteral("Joueurs"));
    pages_->setCurrentWidget(joueurs);

    MontrerChamps(TChampsEquipe{});
    auto* disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->addWidget(pages_);
    resize(760, 560);
    // Ce qui est tapé n'est écrit que par "Fin saisie" : la fermeture et la sortie demandent.
    for (QLineEdit* zone : findChildren<QLineEdit*>())
        connect(zone, &QLineEdit::textEdited, this, [this] { setWindowModified(true); });
    connect(liste_, &QTableWidget::itemChanged, this, [this] {
        if (!enChargement_) setWindowModified(true);
    });
}

QWidget* TConfigBSN::PageGeneral() {
    QWidget* page = PageDeZones(kGeneral, "General");
    finSaisie_ = new QPushButton(QStringLiteral("Fin saisie"), page);
    finSaisie_->setObjectName("BoutonFinSaisie");
    auto* ligne = new QHBoxLayout;
    ligne->addWidget(finSaisie_);
    ligne->addStretch();
    // PageDeZones installed a QFormLayout on the page, so this cast holds.
    static_cast<QFormLayout*>(page->layout())->addRow(ligne);
    Relier(finSaisie_, &QPushButton::clicked, this, ctx_.Dialogues, &TConfigBSN::BoutonFinSaisieClick);
    return page;
}

QLineEdit* TConfigBSN::Zone(const char* nom) const { return findChild<QLineEdit*>(QString::fromUtf8(nom)); }

TChampsEquipe TConfigBSN::ChampsSaisis() const {
    TChampsEquipe champs;
    for (const auto zones : kToutesZones)
        for (const TZone& z : zones) champs.*z.Champ = VersAnsi(Zone(z.Nom)->text());
    return champs;
}

void TConfigBSN::MontrerChamps(const TChampsEquipe& champs) {
    for (const auto zones : kToutesZones)
        for (const TZone& z : zones) Zone(z.Nom)->setText(VersUnicode(champs.*z.Champ));
}

void TConfigBSN::MontrerGrille(const TGrille& grille) {
    // itemChanged fires for programmatic fills too; this flag keeps them from marking the window
    // modified.
    enChargement_ = true;
    CopierDansTable(grille, liste_);
    enChargement_ = false;
    // Column 1 gets 81 pixels and every other column 40, before ElargirAuContenu adjusts them.
    for (int c = 0; c < liste_->columnCount(); ++c) liste_->setColumnWidth(c, c == 1 ? 81 : 40);
    ElargirAuContenu(liste_);
}

void TConfigBSN::IniPage(const QString& fichier) {
    MontrerGrille(GrilleEditeur());
    setWindowModified(false);
    if (!fichier.isEmpty()) EqMod(fichier);
}

void TConfigBSN::EqMod(const QString& fichier) {
    const TLignes lignes = LireLignesFichier(VersAnsi(fichier));
    // The path is kept before parsing, so a load that fails partway still offers this file at save
    // time.
    fichier_ = fichier;
    // EqModLignes starts from the current field texts and updates them from the file's lines.
    TChampsEquipe champs = ChampsSaisis();
    EqModLignes(lignes, champs);
    MontrerChamps(champs);
    // Assez de rangées pour le plus grand numéro de joueur : aucun joueur n'est perdu.
    TGrille grille = GrilleEditeur(RangeesPourFichier(lignes));
    try {
        ChargeBSNLignes(lignes, grille);
    } catch (...) {
        MontrerGrille(grille);  // les rangées déjà remplies restent
        throw;
    }
    MontrerGrille(grille);
    // Reached only when every section loaded; after a failure the window keeps its flag.
    setWindowModified(false);
}

void TConfigBSN::BoutonFinSaisieClick() {
    // This runs first, so a cell still being typed is saved too.
    ValiderCelluleEnCours(liste_);
    // Tout est converti et contrôlé avant le dialogue : une erreur n'écrit rien.
    const TEqBSN equipe = EquipeDeChamps(ChampsSaisis());
    const TTabJoueurBSN joueurs = JoueursDeGrille(LireTable(liste_));
    ControleBSN(equipe, joueurs);
    const QString chemin =
        ctx_.Dialogues.EnregistrerFichier(this, QStringLiteral("Enregistrer sous"),
                                          QStringLiteral("Fichioer BSN|*.bsn"), QStringLiteral("bsn"), fichier_);
    // On cancel nothing is written and the window stays modified, which closeEvent relies on.
    if (chemin.isEmpty()) return;
    SauveBSN(equipe, joueurs, VersAnsi(chemin), ctx_.Parametres);
    setWindowModified(false);
}

void TConfigBSN::closeEvent(QCloseEvent* evenement) {
    // "Oui" passe par "Fin saisie" : une erreur ou un enregistrement annulé garde la fenêtre.
    const bool fermer = FermetureAcceptee(ctx_, this, [this] {
        BoutonFinSaisieClick();
        // Closing is accepted only when the save cleared the modified flag.
        return !isWindowModified();
    });
    if (fermer)
        evenement->accept();
    else
        evenement->ignore();
}

namespace {

TConfigBSN* NouvelEditeur(TContexte& ctx) {
    auto* fenetre = new TConfigBSN(ctx);
    const QSize taille = fenetre->size();
    QMdiSubWindow* sous = ctx.AjouterFenetre(fenetre);
    // The same frame adjustment as in the viewer keeps the client area at its constructed size.
    sous->resize(taille + sous->size() - fenetre->size());
    return fenetre;
}

}  // namespace

// Opens an editor with empty fields and an empty grid, without a file.
void CommandeSaisieEquipeIni(TContexte& ctx) { NouvelEditeur(ctx)->IniPage(); }

void CommandeModifierEquipe(TContexte& ctx) {
    const QString fichier =
        ctx.ChoisirFichier(QStringLiteral("Equipe à modifier"), QStringLiteral("Fichier Equipe (*.BSN)|*.bsn"));
    if (fichier.isEmpty()) return;
    NouvelEditeur(ctx)->IniPage(fichier);
}

}  // namespace krt
