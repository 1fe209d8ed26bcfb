#include "app/menuprincipal.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <vector>

#include "app/apropos.h"
#include "app/cr.h"
#include "app/glyphes.h"
#include "config/fenetre_tconfig.h"
#include "config/ini.h"
#include "mail/fenetre_envoi.h"
#include "orders/fenetre_ordretot.h"
#include "orders/fenetre_saisiejbsn.h"
#include "orders/fenetre_visuajournee.h"
#include "plateforme/plateforme.h"
#include "team/fenetre_affichbsn.h"
#include "team/fenetre_configbsn.h"
#include "ui/bureau.h"
#include "ui/codec.h"
#include "ui/dialogues.h"
#include "ui/protection.h"
#include "verify/fenetre_tableaujournee.h"
#include "verify/fenetre_verification.h"

namespace krt {

namespace {

using TGestionnaire = void (*)(TContexte&);

// Où se place une commande : un menu (ou son sous-menu), ou un groupe de la barre d'outils.
enum class TPlace { Fichier, BSN, Fenetre, Mosaique, Aide, Outils };

struct TCommande {
    const char* Nom;  // nom d'objet de l'action
    const char* Legende;
    const char* Conseil;  // bulle et barre d'état
    const char* Raccourci;
    bool Actif;
    TPlace Place;
    bool SeparateurAvant;  // séparateur de menu ou nouveau groupe de boutons
    TGestionnaire Gestionnaire;
    TGlyphe Image;
};

// Horizontale : fenêtres les unes sous les autres, sur toute la largeur ;
// verticale : côte à côte, sur toute la hauteur. Chaque fenêtre a sa part, jamais moins que
// ce que son contenu demande ; les autres se partagent ce qui reste.
void Mosaique(QMdiArea& zone, Qt::Orientation sens) {
    const auto fenetres = zone.subWindowList();
    if (fenetres.isEmpty()) return;
    const QRect rect = zone.viewport()->rect();
    const bool horizontale = sens == Qt::Horizontal;
    const auto n = static_cast<std::size_t>(fenetres.size());
    std::vector<int> minimum(n);
    for (std::size_t i = 0; i < n; ++i) {
        const QSize m = fenetres[static_cast<qsizetype>(i)]->minimumSize();
        minimum[i] = horizontale ? m.height() : m.width();
    }
    std::vector<bool> auMinimum(n, false);
    int reste = horizontale ? rect.height() : rect.width();
    std::size_t libres = n;
    for (bool change = true; change && libres > 0;) {
        change = false;
        const int part = reste / static_cast<int>(libres);
        for (std::size_t i = 0; i < n; ++i)
            if (!auMinimum[i] && minimum[i] > part) {
                auMinimum[i] = true;
                reste -= minimum[i];
                --libres;
                change = true;
            }
    }
    const int part = libres > 0 ? qMax(0, reste) / static_cast<int>(libres) : 0;
    int position = 0;
    for (std::size_t i = 0; i < n; ++i) {
        QMdiSubWindow* f = fenetres[static_cast<qsizetype>(i)];
        const int taille = auMinimum[i] ? minimum[i] : part;
        f->showNormal();
        if (horizontale)
            f->setGeometry(0, position, rect.width(), taille);
        else
            f->setGeometry(position, 0, taille, rect.height());
        position += taille;
    }
}

// La table des commandes : les menus dans leur ordre, puis les boutons de gauche à droite.
// Le "&" d'une légende ne change rien au texte montré : il souligne la lettre d'Alt.
// clang-format off
const TCommande kCommandes[] = {
    {"EnvoyerOrdres1", "&Envoyer Ordres", "", "", true, TPlace::Fichier, false, &CommandeEnvoyerOrdres, TGlyphe::Aucun},
    {"EnvoyerCR1", "Envoyer &CR", "Envoi du compte rendu à toutes les adresses", "", true, TPlace::Fichier, false, &CommandeEnvoyerCR, TGlyphe::Aucun},
    {"RcupOrdresSM1", "&Récup. Ordres SM", "", "F6", true, TPlace::Fichier, false, &CommandeRecupOrdres, TGlyphe::Aucun},
    {"Journe1", "&Infos Journée", "", "", true, TPlace::Fichier, false, &CommandeInfosJournee, TGlyphe::Aucun},
    {"ExitItem", "&Quitter", "Quitter l'application", "Alt+X", true, TPlace::Fichier, true, &ExitItemClick, TGlyphe::Aucun},
    {"SaisieEquipeBSN", "Saisie Equipe &Ini", "", "", false, TPlace::BSN, false, &CommandeSaisieEquipeIni, TGlyphe::Aucun},
    {"ChargerEquipeBSN1", "&Voir Equipe ini", "", "", true, TPlace::BSN, false, &CommandeVoirEquipe, TGlyphe::Aucun},
    {"ModifierEquipe1", "Modifier E&quipe", "", "", false, TPlace::BSN, false, &CommandeModifierEquipe, TGlyphe::Aucun},
    {"SaisieEqBSN1", "&Saisie Eq Match", "", "F7", true, TPlace::BSN, true, &CommandeSaisieEqMatch, TGlyphe::Aucun},
    {"VoirEquipeMatchBSN1", "Voir Equipe &Match", "", "F8", true, TPlace::BSN, false, &CommandeVoirEquipeMatch, TGlyphe::Aucun},
    {"ModifierOrdres1", "Modifier &Ordres", "", "", true, TPlace::BSN, false, &CommandeModifierOrdres, TGlyphe::Aucun},
    {"Vrification1", "Vérificatio&n", "", "F9", true, TPlace::BSN, true, &CommandeVerification, TGlyphe::Aucun},
    {"TableauJournee1", "Tableau &Journée", "", "", true, TPlace::BSN, false, &CommandeTableauJournee, TGlyphe::Aucun},
    {"Tri1", "&Tri", "", "", true, TPlace::BSN, false, nullptr, TGlyphe::Aucun},
    {"OuvrirCR1", "Ouvrir &CR", "", "", true, TPlace::BSN, true, &VoirCR, TGlyphe::Aucun},
    {"Cascade1", "&Cascade", "", "", true, TPlace::Fenetre, false, &Cascade1Click, TGlyphe::Aucun},
    {"Horizontal1", "&Horizontale", "", "", true, TPlace::Mosaique, false, &Horizontal1Click, TGlyphe::Aucun},
    {"Verticale1", "&Verticale", "", "", true, TPlace::Mosaique, false, &Verticale1Click, TGlyphe::Aucun},
    {"About1", "&A propos...", "", "", true, TPlace::Aide, false, &About1Click, TGlyphe::Aucun},
    {"Aide1", "A&ide", "", "", false, TPlace::Aide, false, &Aide1Click, TGlyphe::Aucun},
    {"ConfigBtn", "", "Configuration Journée", "", true, TPlace::Outils, false, &CommandeInfosJournee, TGlyphe::Journee},
    {"equipebtn", "", "Ouvrir Equipe", "", true, TPlace::Outils, true, &CommandeVoirEquipe, TGlyphe::Equipe},
    {"crbtn", "", "Ouvrir CR", "", true, TPlace::Outils, false, &VoirCR, TGlyphe::CompteRendu},
    {"SpeedButton1", "", "Ouvrir Equipe Match", "", true, TPlace::Outils, false, &CommandeVoirEquipeMatch, TGlyphe::Ordres},
    {"verifbtn", "", "Verification", "", true, TPlace::Outils, true, &CommandeVerification, TGlyphe::Verification},
    {"tableaubtn", "", "Tableau de la journée", "", true, TPlace::Outils, false, &CommandeTableauJournee, TGlyphe::Tableau},
    {"SpeedButton3", "", "Saisir Equipe Match", "", true, TPlace::Outils, true, &CommandeSaisieEqMatch, TGlyphe::Saisie},
    {"SpeedButton4", "", "Modifier Equipe", "", true, TPlace::Outils, false, &CommandeModifierOrdres, TGlyphe::Modification},
    {"BtnMail", "", "Envoi des fichiers par Eudora", "", true, TPlace::Outils, true, &CommandeEnvoyerOrdres, TGlyphe::Courrier},
    {"verticbtn", "", "Mosaïque Verticale", "", true, TPlace::Outils, true, &Verticale1Click, TGlyphe::MosaiqueVerticale},
    {"horizbtn", "", "Mosaïque Horizontale", "", true, TPlace::Outils, false, &Horizontal1Click, TGlyphe::MosaiqueHorizontale},
    {"cascadebtn", "", "Cascade", "", true, TPlace::Outils, false, &Cascade1Click, TGlyphe::Cascade},
    {"AproposBtn", "", "A Propos", "", true, TPlace::Outils, false, &About1Click, TGlyphe::APropos},
    {"ExitBtn", "", "Quitter", "", true, TPlace::Outils, false, &ExitItemClick, TGlyphe::Quitter},
};
// clang-format on

}  // namespace

TMenuPrincipal::TMenuPrincipal(IDialogues& dialogues, IServicesPlateforme& plateforme, QWidget* parent)
    : QMainWindow(parent),
      dialogues_(dialogues),
      plateforme_(plateforme),
      zone_(new QMdiArea(this)),
      contexte_{parametres_, dialogues_, plateforme_, ouvrir_, zone_, this, [this] { RelireIni(contexte_); }} {
    setObjectName("MenuPrincipal");
    setWindowTitle(QStringLiteral("KRT Arbitre"));
    setWindowIcon(IconeBureau());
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
    Proteger(dialogues_, this, [this] { RelireIni(contexte_); });
}

void TMenuPrincipal::closeEvent(QCloseEvent* evenement) {
    bool nonEnregistre = false;
    for (QMdiSubWindow* sous : zone_->subWindowList())
        if (sous->widget() && sous->widget()->isWindowModified()) nonEnregistre = true;
    if (nonEnregistre &&
        !dialogues_.Demander(this, QStringLiteral("Des fenêtres contiennent des modifications non "
                                                  "enregistrées. Quitter quand même ?"))) {
        evenement->ignore();
        return;
    }
    evenement->accept();
}

void TMenuPrincipal::ShowHint(const QString& conseil) { statusBar()->showMessage(conseil); }

void TMenuPrincipal::ConstruireCommandes() {
    QMenuBar* barre = menuBar();
    menuFichier_ = barre->addMenu(QStringLiteral("&Fichier"));
    QMenu* bsn = barre->addMenu(QStringLiteral("&BSN"));
    QMenu* fenetre = barre->addMenu(QStringLiteral("F&enetre"));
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
            Relier(action, &QAction::triggered, this, dialogues_, [this, g] { g(contexte_); });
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
                if (!mosaique) mosaique = fenetre->addMenu(QStringLiteral("&Mosaïque"));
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
        auto* a = menuFichier_->addAction(sous->widget() ? TitreMontre(sous->widget()) : sous->windowTitle());
        a->setCheckable(true);
        a->setChecked(sous == zone_->activeSubWindow());
        connect(a, &QAction::triggered, zone_, [this, sous] { zone_->setActiveSubWindow(sous); });
        actionsFenetres_ << a;
    }
}

void ExitItemClick(TContexte& ctx) { ctx.Principale->close(); }
void Cascade1Click(TContexte& ctx) { ctx.Zone->cascadeSubWindows(); }
void Horizontal1Click(TContexte& ctx) { Mosaique(*ctx.Zone, Qt::Horizontal); }
void Verticale1Click(TContexte& ctx) { Mosaique(*ctx.Zone, Qt::Vertical); }

void About1Click(TContexte& ctx) {
    if (auto* principale = qobject_cast<TMenuPrincipal*>(ctx.Principale)) principale->APropos()->exec();
}

void Aide1Click(TContexte& ctx) {
    if (!ctx.Plateforme.OuvrirAide("krt.hlp", 1))
        ctx.Dialogues.Message(ctx.Principale, QStringLiteral("Le fichier d'aide n'existe pas encore!!!"));
}

void RelireIni(TContexte& ctx) {
    IDialogues& dialogues = ctx.Dialogues;
    QWidget* parent = ctx.Principale;
    LitIni(ctx.Parametres, [&dialogues, parent] {
        const QString propose = QDir::homePath() + "/krt.ini";
        return VersAnsi(dialogues.Saisir(parent, QStringLiteral("Fichier non trouvé"),
                                         QStringLiteral("Veuillez saisir le chemin du fichier krt.ini"), propose));
    });
}

}  // namespace krt
