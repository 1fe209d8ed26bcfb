#include "app/menuprincipal.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

#include "app/apropos.h"
#include "app/cr.h"
#include "app/glyphes.h"
#include "mail/plateforme.h"
#include "ui/commandes.h"
#include "ui/dialogues.h"
#include "ui/protection.h"

namespace krt {

namespace {

using TGestionnaire = void (TMenuPrincipal::*)();

// Où se place une commande : un menu (ou son sous-menu), ou un groupe de la barre d'outils.
enum class TPlace { Fichier, BSN, Fenetre, Mosaique, Aide, Outils };

struct TCommande {
    const char* Nom;        // nom d'objet de l'action
    const char* Legende;
    const char* Conseil;    // bulle et barre d'état
    const char* Raccourci;
    bool Actif;
    TPlace Place;
    bool SeparateurAvant;   // séparateur de menu ou nouveau groupe de boutons
    TGestionnaire Gestionnaire;
    TGlyphe Image;
};

// La table des commandes : les menus dans leur ordre, puis les boutons de gauche à droite.
const TCommande kCommandes[] = {
    {"EnvoyerOrdres1", "Envoyer Ordres", "", "", true, TPlace::Fichier, false, &TMenuPrincipal::EnvoyerOrdres1Click, TGlyphe::Aucun},
    {"EnvoyerCR1", "Envoyer CR", "Envoi du compte rendu à toutes les adresses", "", true, TPlace::Fichier, false, &TMenuPrincipal::EnvoyerCR1Click, TGlyphe::Aucun},
    {"RcupOrdresSM1", "Récup. Ordres SM", "", "", true, TPlace::Fichier, false, &TMenuPrincipal::RcupOrdresSM1Click, TGlyphe::Aucun},
    {"Journe1", "Infos Journée", "", "", true, TPlace::Fichier, false, &TMenuPrincipal::Journe1Click, TGlyphe::Aucun},
    {"ExitItem", "&Quitter", "Quitter l'application", "Alt+X", true, TPlace::Fichier, true, &TMenuPrincipal::ExitItemClick, TGlyphe::Aucun},
    {"SaisieEquipeBSN", "Saisie Equipe Ini", "", "", false, TPlace::BSN, false, &TMenuPrincipal::SaisieEquipeBSNClick, TGlyphe::Aucun},
    {"ChargerEquipeBSN1", "Voir Equipe ini", "", "", true, TPlace::BSN, false, &TMenuPrincipal::ChargerEquipeBSN1Click, TGlyphe::Aucun},
    {"ModifierEquipe1", "Modifier Equipe", "", "", false, TPlace::BSN, false, &TMenuPrincipal::ModifierEquipe1Click, TGlyphe::Aucun},
    {"SaisieEqBSN1", "Saisie Eq Match", "", "", true, TPlace::BSN, true, &TMenuPrincipal::SaisieEqBSN1Click, TGlyphe::Aucun},
    {"VoirEquipeMatchBSN1", "Voir Equipe Match", "", "", true, TPlace::BSN, false, &TMenuPrincipal::VoirEquipeMatchBSN1Click, TGlyphe::Aucun},
    {"ModifierOrdres1", "Modifier Ordres", "", "", true, TPlace::BSN, false, &TMenuPrincipal::ModifierOrdres1Click, TGlyphe::Aucun},
    {"Vrification1", "Vérification", "", "", true, TPlace::BSN, true, &TMenuPrincipal::Vrification1Click, TGlyphe::Aucun},
    {"TableauJournee1", "Tableau Journée", "", "", true, TPlace::BSN, false, &TMenuPrincipal::TableauJournee1Click, TGlyphe::Aucun},
    {"Tri1", "Tri", "", "", true, TPlace::BSN, false, nullptr, TGlyphe::Aucun},
    {"OuvrirCR1", "Ouvrir CR", "", "", true, TPlace::BSN, true, &TMenuPrincipal::OuvrirCR1Click, TGlyphe::Aucun},
    {"Cascade1", "Cascade", "", "", true, TPlace::Fenetre, false, &TMenuPrincipal::Cascade1Click, TGlyphe::Aucun},
    {"Horizontal1", "Horizontale", "", "", true, TPlace::Mosaique, false, &TMenuPrincipal::Horizontal1Click, TGlyphe::Aucun},
    {"Verticale1", "Verticale", "", "", true, TPlace::Mosaique, false, &TMenuPrincipal::Verticale1Click, TGlyphe::Aucun},
    {"About1", "&A propos...", "", "", true, TPlace::Aide, false, &TMenuPrincipal::About1Click, TGlyphe::Aucun},
    {"Aide1", "Aide", "", "", false, TPlace::Aide, false, &TMenuPrincipal::Aide1Click, TGlyphe::Aucun},
    {"ConfigBtn", "", "Configuration Journée", "", true, TPlace::Outils, false, &TMenuPrincipal::Journe1Click, TGlyphe::Journee},
    {"equipebtn", "", "Ouvrir Equipe", "", true, TPlace::Outils, true, &TMenuPrincipal::ChargerEquipeBSN1Click, TGlyphe::Equipe},
    {"crbtn", "", "Ouvrir CR", "", true, TPlace::Outils, false, &TMenuPrincipal::OuvrirCR1Click, TGlyphe::CompteRendu},
    {"SpeedButton1", "", "Ouvrir Equipe Match", "", true, TPlace::Outils, false, &TMenuPrincipal::VoirEquipeMatchBSN1Click, TGlyphe::Ordres},
    {"verifbtn", "", "Verification", "", true, TPlace::Outils, true, &TMenuPrincipal::Vrification1Click, TGlyphe::Verification},
    {"tableaubtn", "", "Tableau de la journée", "", true, TPlace::Outils, false, &TMenuPrincipal::TableauJournee1Click, TGlyphe::Tableau},
    {"SpeedButton3", "", "Saisir Equipe Match", "", true, TPlace::Outils, true, &TMenuPrincipal::SaisieEqBSN1Click, TGlyphe::Saisie},
    {"SpeedButton4", "", "Modifier Equipe", "", true, TPlace::Outils, false, &TMenuPrincipal::ModifierOrdres1Click, TGlyphe::Modification},
    {"BtnMail", "", "Envoi des fichiers par Eudora", "", true, TPlace::Outils, true, &TMenuPrincipal::EnvoyerOrdres1Click, TGlyphe::Courrier},
    {"verticbtn", "", "Mosaïque Verticale", "", true, TPlace::Outils, true, &TMenuPrincipal::Verticale1Click, TGlyphe::MosaiqueVerticale},
    {"horizbtn", "", "Mosaïque Horizontale", "", true, TPlace::Outils, false, &TMenuPrincipal::Horizontal1Click, TGlyphe::MosaiqueHorizontale},
    {"cascadebtn", "", "Cascade", "", true, TPlace::Outils, false, &TMenuPrincipal::Cascade1Click, TGlyphe::Cascade},
    {"AproposBtn", "", "A Propos", "", true, TPlace::Outils, false, &TMenuPrincipal::About1Click, TGlyphe::APropos},
    {"ExitBtn", "", "Quitter", "", true, TPlace::Outils, false, &TMenuPrincipal::ExitItemClick, TGlyphe::Quitter},
};

}  // namespace

TMenuPrincipal::TMenuPrincipal(IDialogues& dialogues, IServicesPlateforme& plateforme, QWidget* parent)
    : QMainWindow(parent),
      dialogues_(dialogues),
      plateforme_(plateforme),
      zone_(new QMdiArea(this)),
      contexte_{parametres_, dialogues_, plateforme_, ouvrir_, zone_, this} {
    setObjectName("MenuPrincipal");
    setWindowTitle(QStringLiteral("KRT Arbitre"));
    zone_->setObjectName("Zone");
    setCentralWidget(zone_);
    ConstruireCommandes();
    statusBar()->setObjectName("StatusBar");
    FormCreate();
    apropos_ = new TAboutBox(this);
}

TMenuPrincipal::~TMenuPrincipal() = default;

void TMenuPrincipal::FormCreate() {
    // Les conseils des menus et des boutons vont dans la barre d'état.
    for (QAction* a : findChildren<QAction*>())
        connect(a, &QAction::hovered, this, [this, a] { ShowHint(a->statusTip()); });
    parametres_.NomsFormates = true;
    Lancement();
}

void TMenuPrincipal::Lancement() {
    Proteger(dialogues_, this, [this] { contexte_.RelireIni(); });
}

void TMenuPrincipal::ShowHint(const QString& conseil) { statusBar()->showMessage(conseil); }

void TMenuPrincipal::ConstruireCommandes() {
    QMenuBar* barre = menuBar();
    menuFichier_ = barre->addMenu(QStringLiteral("&Fichier"));
    QMenu* bsn = barre->addMenu(QStringLiteral("BSN"));
    QMenu* fenetre = barre->addMenu(QStringLiteral("Fenetre"));
    QMenu* aide = barre->addMenu(QStringLiteral("&Aide"));
    QMenu* mosaique = nullptr;
    QToolBar* outils = addToolBar(QStringLiteral("Outils"));
    outils->setObjectName("BarreOutils");
    outils->setMovable(false);
    outils->setIconSize(QSize(20, 20));
    outils->setFixedHeight(31);

    for (const TCommande& c : kCommandes) {
        auto* action = new QAction(QString::fromUtf8(c.Legende), this);
        action->setObjectName(QString::fromUtf8(c.Nom));
        const QString conseil = QString::fromUtf8(c.Conseil);
        action->setToolTip(conseil.isEmpty() ? action->text().remove('&') : conseil);
        action->setStatusTip(conseil);
        if (*c.Raccourci) action->setShortcut(QKeySequence(QString::fromUtf8(c.Raccourci)));
        action->setEnabled(c.Actif);
        if (c.Gestionnaire) {
            const TGestionnaire g = c.Gestionnaire;
            connect(action, &QAction::triggered, this, [this, g] { Executer(g); });
        }
        switch (c.Place) {
            case TPlace::Fichier:
                if (c.SeparateurAvant) menuFichier_->addSeparator();
                menuFichier_->addAction(action);
                break;
            case TPlace::BSN:
                if (c.SeparateurAvant) bsn->addSeparator();
                bsn->addAction(action);
                break;
            case TPlace::Fenetre:
                fenetre->addAction(action);
                break;
            case TPlace::Mosaique:
                if (!mosaique) mosaique = fenetre->addMenu(QStringLiteral("Mosaïque"));
                mosaique->addAction(action);
                break;
            case TPlace::Aide:
                aide->addAction(action);
                break;
            case TPlace::Outils:
                if (c.SeparateurAvant) outils->addSeparator();
                action->setIcon(DessinerGlyphe(c.Image));
                outils->addAction(action);
                outils->widgetForAction(action)->setFixedSize(25, 25);
                break;
        }
    }
    // Le menu "&Fichier" liste aussi les fenêtres filles ouvertes.
    menuFichier_->addSeparator();
    connect(menuFichier_, &QMenu::aboutToShow, this, &TMenuPrincipal::ListerFenetres);
}

void TMenuPrincipal::ListerFenetres() {
    for (QAction* a : actionsFenetres_) {
        menuFichier_->removeAction(a);
        a->deleteLater();
    }
    actionsFenetres_.clear();
    for (QMdiSubWindow* sous : zone_->subWindowList()) {
        auto* a = menuFichier_->addAction(sous->windowTitle());
        a->setCheckable(true);
        a->setChecked(sous == zone_->activeSubWindow());
        connect(a, &QAction::triggered, zone_, [this, sous] { zone_->setActiveSubWindow(sous); });
        actionsFenetres_ << a;
    }
}

void TMenuPrincipal::Executer(TGestionnaire gestionnaire) {
    Proteger(dialogues_, this, [this, gestionnaire] { (this->*gestionnaire)(); });
}

void TMenuPrincipal::EnvoyerOrdres1Click() { CommandeEnvoyerOrdres(contexte_); }
void TMenuPrincipal::EnvoyerCR1Click() { CommandeEnvoyerCR(contexte_); }
void TMenuPrincipal::RcupOrdresSM1Click() { CommandeRecupOrdres(contexte_); }
void TMenuPrincipal::Journe1Click() { CommandeInfosJournee(contexte_); }
void TMenuPrincipal::ExitItemClick() { close(); }
void TMenuPrincipal::SaisieEquipeBSNClick() { CommandeSaisieEquipeIni(contexte_); }
void TMenuPrincipal::ChargerEquipeBSN1Click() { CommandeVoirEquipe(contexte_); }
void TMenuPrincipal::ModifierEquipe1Click() { CommandeModifierEquipe(contexte_); }
void TMenuPrincipal::SaisieEqBSN1Click() { CommandeSaisieEqMatch(contexte_); }
void TMenuPrincipal::VoirEquipeMatchBSN1Click() { CommandeVoirEquipeMatch(contexte_); }
void TMenuPrincipal::ModifierOrdres1Click() { CommandeModifierOrdres(contexte_); }
void TMenuPrincipal::Vrification1Click() { CommandeVerification(contexte_); }
void TMenuPrincipal::TableauJournee1Click() { CommandeTableauJournee(contexte_); }
void TMenuPrincipal::OuvrirCR1Click() { VoirCR(contexte_); }
void TMenuPrincipal::Cascade1Click() { zone_->cascadeSubWindows(); }

// Horizontale : fenêtres les unes sous les autres, sur toute la largeur ;
// verticale : côte à côte, sur toute la hauteur.
void TMenuPrincipal::Mosaique(Qt::Orientation sens) {
    const auto fenetres = zone_->subWindowList();
    if (fenetres.isEmpty()) return;
    const QRect zone = zone_->viewport()->rect();
    const int n = static_cast<int>(fenetres.size());
    for (int i = 0; i < n; ++i) {
        fenetres[i]->showNormal();
        if (sens == Qt::Horizontal)
            fenetres[i]->setGeometry(0, i * (zone.height() / n), zone.width(), zone.height() / n);
        else
            fenetres[i]->setGeometry(i * (zone.width() / n), 0, zone.width() / n, zone.height());
    }
}

void TMenuPrincipal::Horizontal1Click() { Mosaique(Qt::Horizontal); }
void TMenuPrincipal::Verticale1Click() { Mosaique(Qt::Vertical); }

void TMenuPrincipal::About1Click() { apropos_->exec(); }

void TMenuPrincipal::Aide1Click() {
    if (!plateforme_.OuvrirAide("krt.hlp", 1))
        dialogues_.Message(this, QStringLiteral("Le fichier d'aide n'existe pas encore!!!"));
}

}  // namespace krt
