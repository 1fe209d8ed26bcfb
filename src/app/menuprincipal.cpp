/*
 * Builds the main multi-window frame from one command table. ConstruireCommandes turns each
 * TCommande row into a QAction and links it through Relier to a plain function that receives the
 * shared TContexte. It then files the action into a menu, the Mosaïque submenu or the toolbar. The
 * context holds the settings, dialogs, platform services, open dialog, MDI area and this window,
 * so commands reach everything through it. Actions must exist before FormCreate wires their hover
 * hints and runs the first ini read. The Fichier menu rebuilds its list of child windows each time
 * it opens.
 */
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

// Une ligne de la table ; ce qu'elle ne dit pas prend la valeur par défaut.
struct TCommande {
    const char* Nom = "";  // nom d'objet de l'action, dont dépendent les tests
    const char* Legende = "";
    const char* Conseil = "";  // bulle et barre d'état
    // An empty string means no shortcut; ConstruireCommandes only tests the first character.
    const char* Raccourci = "";
    // A row with Actif false still gets its handler connected; the action is only disabled.
    bool Actif = true;
    TPlace Place = TPlace::Outils;
    bool SeparateurAvant = false;  // séparateur de menu ou nouveau groupe de boutons
    // Null leaves the action placed but inert, as for the "Tri1" row.
    TGestionnaire Gestionnaire = nullptr;
    // Only read for Outils rows; a toolbar row left at Aucun would get a transparent icon.
    TGlyphe Image = TGlyphe::Aucun;
};

// Horizontale : fenêtres les unes sous les autres, sur toute la largeur ;
// verticale : côte à côte, sur toute la hauteur. Chaque fenêtre a sa part, jamais moins que
// ce que son contenu demande ; les autres se partagent ce qui reste.
void Mosaique(QMdiArea& zone, Qt::Orientation sens) {
    const auto fenetres = zone.subWindowList();
    // An empty area returns early, which also keeps the share computation from seeing zero
    // windows.
    if (fenetres.isEmpty()) return;
    const QRect rect = zone.viewport()->rect();
    const bool horizontale = sens == Qt::Horizontal;
    const auto n = static_cast<std::size_t>(fenetres.size());
    std::vector<int> minimum(n);
    for (std::size_t i = 0; i < n; ++i) {
        const QSize m = fenetres[static_cast<qsizetype>(i)]->minimumSize();
        // Only the size along the stacking direction matters; the other one always spans the whole
        // viewport.
        minimum[i] = horizontale ? m.height() : m.width();
    }
    std::vector<bool> auMinimum(n, false);
    int reste = horizontale ? rect.height() : rect.width();
    std::size_t libres = n;
    // Windows whose minimum exceeds an equal share are fixed at that minimum and taken out of the
    // pool; the share is then recomputed until no window changes. For example, a height of 300 and
    // minimums 50, 180 and 0 give a first share of 100. That fixes the second window at 180,
    // leaving 120 for two, so 60 each. The result is 60, 180 and 60.
    for (bool change = true; change && libres > 0;) {
        change = false;
        // Within one pass the share is not updated as windows are fixed; the next pass recomputes
        // it from the reduced rest.
        const int part = reste / static_cast<int>(libres);
        for (std::size_t i = 0; i < n; ++i)
            if (!auMinimum[i] && minimum[i] > part) {
                auMinimum[i] = true;
                reste -= minimum[i];
                --libres;
                change = true;
            }
    }
    // qMax(0, …) gives the free windows zero when the fixed minimums take more than the viewport;
    // the positions then run past its edge. When every window is fixed, libres is 0 and the share
    // is unused.
    const int part = libres > 0 ? qMax(0, reste) / static_cast<int>(libres) : 0;
    int position = 0;
    for (std::size_t i = 0; i < n; ++i) {
        QMdiSubWindow* f = fenetres[static_cast<qsizetype>(i)];
        const int taille = auMinimum[i] ? minimum[i] : part;
        // showNormal comes first so a maximized or minimized window takes the new geometry.
        f->showNormal();
        if (horizontale)
            f->setGeometry(0, position, rect.width(), taille);
        else
            f->setGeometry(position, 0, taille, rect.height());
        // Windows are laid edge to edge from 0, in the area's list order.
        position += taille;
    }
}

// La table des commandes : les menus dans leur ordre, puis les boutons de gauche à droite.
// Le "&" d'une légende ne change rien au texte montré : il souligne la lettre d'Alt.
// clang-format off
const TCommande kCommandes[] = {
    {.Nom = "EnvoyerOrdres1", .Legende = "&Envoyer Ordres", .Place = TPlace::Fichier, .Gestionnaire = &CommandeEnvoyerOrdres},
    {.Nom = "EnvoyerCR1", .Legende = "Envoyer &CR", .Conseil = "Envoi du compte rendu à toutes les adresses", .Place = TPlace::Fichier, .Gestionnaire = &CommandeEnvoyerCR},
    {.Nom = "RcupOrdresSM1", .Legende = "&Récup. Ordres SM", .Raccourci = "F6", .Place = TPlace::Fichier, .Gestionnaire = &CommandeRecupOrdres},
    {.Nom = "Journe1", .Legende = "&Infos Journée", .Place = TPlace::Fichier, .Gestionnaire = &CommandeInfosJournee},
    {.Nom = "ExitItem", .Legende = "&Quitter", .Conseil = "Quitter l'application", .Raccourci = "Alt+X", .Place = TPlace::Fichier, .SeparateurAvant = true, .Gestionnaire = &CommandeQuitter},
    {.Nom = "SaisieEquipeBSN", .Legende = "Saisie Equipe &Ini", .Actif = false, .Place = TPlace::BSN, .Gestionnaire = &CommandeSaisieEquipeIni},
    {.Nom = "ChargerEquipeBSN1", .Legende = "&Voir Equipe ini", .Place = TPlace::BSN, .Gestionnaire = &CommandeVoirEquipe},
    {.Nom = "ModifierEquipe1", .Legende = "Modifier E&quipe", .Actif = false, .Place = TPlace::BSN, .Gestionnaire = &CommandeModifierEquipe},
    {.Nom = "SaisieEqBSN1", .Legende = "&Saisie Eq Match", .Raccourci = "F7", .Place = TPlace::BSN, .SeparateurAvant = true, .Gestionnaire = &CommandeSaisieEqMatch},
    {.Nom = "VoirEquipeMatchBSN1", .Legende = "Voir Equipe &Match", .Raccourci = "F8", .Place = TPlace::BSN, .Gestionnaire = &CommandeVoirEquipeMatch},
    {.Nom = "ModifierOrdres1", .Legende = "Modifier &Ordres", .Place = TPlace::BSN, .Gestionnaire = &CommandeModifierOrdres},
    {.Nom = "Vrification1", .Legende = "Vérificatio&n", .Raccourci = "F9", .Place = TPlace::BSN, .SeparateurAvant = true, .Gestionnaire = &CommandeVerification},
    {.Nom = "TableauJournee1", .Legende = "Tableau &Journée", .Place = TPlace::BSN, .Gestionnaire = &CommandeTableauJournee},
    {.Nom = "Tri1", .Legende = "&Tri", .Place = TPlace::BSN},
    {.Nom = "OuvrirCR1", .Legende = "Ouvrir &CR", .Place = TPlace::BSN, .SeparateurAvant = true, .Gestionnaire = &VoirCR},
    {.Nom = "Cascade1", .Legende = "&Cascade", .Place = TPlace::Fenetre, .Gestionnaire = &CommandeCascade},
    {.Nom = "Horizontal1", .Legende = "&Horizontale", .Place = TPlace::Mosaique, .Gestionnaire = &CommandeMosaiqueHorizontale},
    {.Nom = "Verticale1", .Legende = "&Verticale", .Place = TPlace::Mosaique, .Gestionnaire = &CommandeMosaiqueVerticale},
    {.Nom = "About1", .Legende = "&A propos...", .Place = TPlace::Aide, .Gestionnaire = &CommandeAPropos},
    {.Nom = "Aide1", .Legende = "A&ide", .Actif = false, .Place = TPlace::Aide, .Gestionnaire = &CommandeAide},
    {.Nom = "ConfigBtn", .Conseil = "Configuration Journée", .Place = TPlace::Outils, .Gestionnaire = &CommandeInfosJournee, .Image = TGlyphe::Journee},
    {.Nom = "equipebtn", .Conseil = "Ouvrir Equipe", .Place = TPlace::Outils, .SeparateurAvant = true, .Gestionnaire = &CommandeVoirEquipe, .Image = TGlyphe::Equipe},
    {.Nom = "crbtn", .Conseil = "Ouvrir CR", .Place = TPlace::Outils, .Gestionnaire = &VoirCR, .Image = TGlyphe::CompteRendu},
    {.Nom = "SpeedButton1", .Conseil = "Ouvrir Equipe Match", .Place = TPlace::Outils, .Gestionnaire = &CommandeVoirEquipeMatch, .Image = TGlyphe::Ordres},
    {.Nom = "verifbtn", .Conseil = "Verification", .Place = TPlace::Outils, .SeparateurAvant = true, .Gestionnaire = &CommandeVerification, .Image = TGlyphe::Verification},
    {.Nom = "tableaubtn", .Conseil = "Tableau de la journée", .Place = TPlace::Outils, .Gestionnaire = &CommandeTableauJournee, .Image = TGlyphe::Tableau},
    {.Nom = "SpeedButton3", .Conseil = "Saisir Equipe Match", .Place = TPlace::Outils, .SeparateurAvant = true, .Gestionnaire = &CommandeSaisieEqMatch, .Image = TGlyphe::Saisie},
    {.Nom = "SpeedButton4", .Conseil = "Modifier Equipe", .Place = TPlace::Outils, .Gestionnaire = &CommandeModifierOrdres, .Image = TGlyphe::Modification},
    {.Nom = "BtnMail", .Conseil = "Envoi des fichiers par Eudora", .Place = TPlace::Outils, .SeparateurAvant = true, .Gestionnaire = &CommandeEnvoyerOrdres, .Image = TGlyphe::Courrier},
    {.Nom = "verticbtn", .Conseil = "Mosaïque Verticale", .Place = TPlace::Outils, .SeparateurAvant = true, .Gestionnaire = &CommandeMosaiqueVerticale, .Image = TGlyphe::MosaiqueVerticale},
    {.Nom = "horizbtn", .Conseil = "Mosaïque Horizontale", .Place = TPlace::Outils, .Gestionnaire = &CommandeMosaiqueHorizontale, .Image = TGlyphe::MosaiqueHorizontale},
    {.Nom = "cascadebtn", .Conseil = "Cascade", .Place = TPlace::Outils, .Gestionnaire = &CommandeCascade, .Image = TGlyphe::Cascade},
    {.Nom = "AproposBtn", .Conseil = "A Propos", .Place = TPlace::Outils, .Gestionnaire = &CommandeAPropos, .Image = TGlyphe::APropos},
    {.Nom = "ExitBtn", .Conseil = "Quitter", .Place = TPlace::Outils, .Gestionnaire = &CommandeQuitter, .Image = TGlyphe::Quitter},
};
// clang-format on

}  // namespace

// contexte_ stores zone_ and the other members, so it must stay declared after them for them to be
// set first. Its callback reruns the ini read on this window's context.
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
    // The actions must exist before FormCreate, which connects hover hints only to the QActions
    // present then. The window-list entries added later by ListerFenetres get none. The about box
    // is created after FormCreate, so the first ini read runs before it exists.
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
    // Set before Lancement, so the first ini read already sees it.
    parametres_.NomsFormates = true;
    Lancement();
}

void TMenuPrincipal::Lancement() {
    // The startup read goes through Proteger with the same dialogs as the reread the context
    // offers.
    Proteger(dialogues_, this, [this] { RelireIni(contexte_); });
}

void TMenuPrincipal::closeEvent(QCloseEvent* evenement) {
    bool nonEnregistre = false;
    for (QMdiSubWindow* sous : zone_->subWindowList())
        if (EstModifiee(sous->widget())) nonEnregistre = true;
    if (nonEnregistre &&
        !dialogues_.Demander(this, QStringLiteral("Des fenêtres contiennent des modifications non "
                                                  "enregistrées. Quitter quand même ?"))) {
        // Ignoring the event keeps the main window and all its children open.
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
    // The Mosaïque submenu is created when the first Mosaique row is met, so it lands in Fenetre
    // after the Cascade entry.
    QMenu* mosaique = nullptr;
    QToolBar* outils = addToolBar(QStringLiteral("Outils"));
    outils->setObjectName("BarreOutils");
    outils->setMovable(false);
    // The icon size matches the glyphs' 20-pixel square, so they are not scaled.
    outils->setIconSize(QSize(20, 20));
    outils->setFixedHeight(31);

    for (const TCommande& c : kCommandes) {
        auto* action = new QAction(QString::fromUtf8(c.Legende), this);
        action->setObjectName(QString::fromUtf8(c.Nom));
        const QString conseil = QString::fromUtf8(c.Conseil);
        // Without a hint, the tooltip is the caption with its '&' removed, so "&Quitter" shows
        // "Quitter"; toolbar rows have no caption and rely on their hint.
        action->setToolTip(conseil.isEmpty() ? action->text().remove('&') : conseil);
        action->setStatusTip(conseil);
        if (*c.Raccourci) action->setShortcut(QKeySequence(QString::fromUtf8(c.Raccourci)));
        action->setEnabled(c.Actif);
        if (c.Gestionnaire) {
            // The function pointer is copied into the lambda; the call always receives the
            // window's own contexte_.
            const TGestionnaire g = c.Gestionnaire;
            Relier(action, &QAction::triggered, this, dialogues_, [this, g] { g(contexte_); });
        }
        switch (c.Place) {
            case TPlace::Fichier:
                // SeparateurAvant is honoured only for Fichier, BSN and Outils rows; the other
                // places ignore it.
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
                // widgetForAction returns the button only after addAction, so this line must
                // follow it.
                outils->widgetForAction(action)->setFixedSize(25, 25);
                break;
        }
    }
    // Le menu "&Fichier" liste aussi les fenêtres filles ouvertes.
    menuFichier_->addSeparator();
    connect(menuFichier_, &QMenu::aboutToShow, this, &TMenuPrincipal::ListerFenetres);
}

// Runs on every aboutToShow: it drops the previous entries and lists the current child windows,
// checking the active one.
void TMenuPrincipal::ListerFenetres() {
    for (QAction* a : actionsFenetres_) {
        menuFichier_->removeAction(a);
        // deleteLater, not delete, because this runs inside the menu's aboutToShow signal.
        a->deleteLater();
    }
    actionsFenetres_.clear();
    for (QMdiSubWindow* sous : zone_->subWindowList()) {
        auto* a = menuFichier_->addAction(sous->windowTitle());
        a->setCheckable(true);
        a->setChecked(sous == zone_->activeSubWindow());
        // Choosing an entry activates that child in the area.
        connect(a, &QAction::triggered, zone_, [this, sous] { zone_->setActiveSubWindow(sous); });
        actionsFenetres_ << a;
    }
}

// close() goes through closeEvent, so quitting from the menu, the button or Alt+X asks the same
// unsaved-work question.
void CommandeQuitter(TContexte& ctx) { ctx.Principale->close(); }
void CommandeCascade(TContexte& ctx) { ctx.Zone->cascadeSubWindows(); }
void CommandeMosaiqueHorizontale(TContexte& ctx) { Mosaique(*ctx.Zone, Qt::Horizontal); }
void CommandeMosaiqueVerticale(TContexte& ctx) { Mosaique(*ctx.Zone, Qt::Vertical); }

void CommandeAPropos(TContexte& ctx) {
    // If Principale is not a TMenuPrincipal, qobject_cast returns null and nothing is shown.
    if (auto* principale = qobject_cast<TMenuPrincipal*>(ctx.Principale)) principale->APropos()->exec();
}

void CommandeAide(TContexte& ctx) {
    // A message is shown whenever OuvrirAide returns false.
    if (!ctx.Plateforme.OuvrirAide("krt.hlp", 1))
        ctx.Dialogues.Message(ctx.Principale, QStringLiteral("Le fichier d'aide n'existe pas encore!!!"));
}

void RelireIni(TContexte& ctx) {
    IDialogues& dialogues = ctx.Dialogues;
    QWidget* parent = ctx.Principale;
    // The lambda is LitIni's way to ask for a path: it proposes krt.ini in the home folder and
    // returns the typed answer converted to ANSI.
    LitIni(ctx.Parametres, [&dialogues, parent] {
        const QString propose = QDir::homePath() + "/krt.ini";
        return VersAnsi(dialogues.Saisir(parent, QStringLiteral("Fichier non trouvé"),
                                         QStringLiteral("Veuillez saisir le chemin du fichier krt.ini"), propose));
    });
}

}  // namespace krt
