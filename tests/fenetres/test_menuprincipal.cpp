/*
 * Checks the main window's commands and layout through the window fixture. TableDesCommandes
 * matches action object names to captions and enabled states. It then walks the toolbar's
 * non-separator actions in order against names, tooltips and icons, and checks the menu bar
 * titles. The other tests cover the status-bar tip, opening compte-rendu files whose extensions
 * differ only in case, and the help file that is not there.
 */
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include "app/cr.h"
#include "fenetres/fixture.h"

namespace krt {
namespace {

class MenuPrincipal : public TFixtureFenetres {};

TEST_F(MenuPrincipal, TableDesCommandes) {
    CopierExemple();
    Demarrer();
    struct Cas { const char* nom; const char* legende; bool actif; };
    const Cas cas[] = {
        {"EnvoyerOrdres1", "Envoyer Ordres", true}, {"RcupOrdresSM1", "Récup. Ordres SM", true},
        {"Journe1", "Infos Journée", true}, {"ExitItem", "&Quitter", true},
        {"SaisieEquipeBSN", "Saisie Equipe Ini", false}, {"ChargerEquipeBSN1", "Voir Equipe ini", true},
        {"ModifierEquipe1", "Modifier Equipe", false}, {"SaisieEqBSN1", "Saisie Eq Match", true},
        {"VoirEquipeMatchBSN1", "Voir Equipe Match", true}, {"ModifierOrdres1", "Modifier Ordres", true},
        {"Vrification1", "Vérification", true}, {"Tri1", "Tri", true}, {"OuvrirCR1", "Ouvrir CR", true},
        {"Cascade1", "Cascade", true}, {"Horizontal1", "Horizontale", true},
        {"Verticale1", "Verticale", true}, {"About1", "&A propos...", true}, {"Aide1", "Aide", false},
    };
    // ASSERT stops the test at the first missing action, before the pointer is used.
    for (const auto& c : cas) {
        QAction* a = Action(c.nom);
        ASSERT_NE(a, nullptr) << c.nom;
        EXPECT_EQ(a->text(), QString::fromUtf8(c.legende)) << c.nom;
        EXPECT_EQ(a->isEnabled(), c.actif) << c.nom;
    }
    // Reaching this line means the loop already found ExitItem.
    EXPECT_EQ(Action("ExitItem")->shortcut(), QKeySequence("Alt+X"));
    EXPECT_EQ(Action("ExitItem")->statusTip(), "Quitter l'application");
    const char* boutons[][2] = {
        {"ConfigBtn", "Configuration Journée"}, {"equipebtn", "Ouvrir Equipe"}, {"crbtn", "Ouvrir CR"},
        {"SpeedButton1", "Ouvrir Equipe Match"}, {"verifbtn", "Verification"},
        {"SpeedButton3", "Saisir Equipe Match"}, {"SpeedButton4", "Modifier Equipe"},
        {"BtnMail", "Envoi des fichiers par Eudora"}, {"verticbtn", "Mosaïque Verticale"},
        {"horizbtn", "Mosaïque Horizontale"}, {"cascadebtn", "Cascade"}, {"AproposBtn", "A Propos"},
        {"ExitBtn", "Quitter"}};
    auto* barre = principale_->findChild<QToolBar*>("BarreOutils");
    ASSERT_NE(barre, nullptr);
    int n = 0;
    for (QAction* a : barre->actions()) {
        if (a->isSeparator()) continue;
        // Guards the boutons index, so an extra toolbar action fails instead of reading past the
        // 13 rows.
        ASSERT_LT(n, 13);
        EXPECT_EQ(a->objectName(), boutons[n][0]);
        EXPECT_EQ(a->toolTip(), QString::fromUtf8(boutons[n][1]));
        EXPECT_FALSE(a->icon().isNull()) << boutons[n][0];
        ++n;
    }
    // Also catches a toolbar with fewer than 13 buttons.
    EXPECT_EQ(n, 13);
    QStringList menus;
    for (QAction* m : principale_->menuBar()->actions()) menus << m->text();
    EXPECT_EQ(menus, (QStringList{"&Fichier", "BSN", "Fenetre", "&Aide"}));
}

TEST_F(MenuPrincipal, ConseilDansLaBarreDEtat) {
    CopierExemple();
    Demarrer();
    // hover() makes the action post its status tip, which the main window's status bar shows.
    Action("ExitItem")->hover();
    EXPECT_EQ(principale_->statusBar()->currentMessage(), "Quitter l'application");
}

// The lowercase .cr file is loaded into the memo; the uppercase .CR file opens an empty memo
// without reading its content.
TEST_F(MenuPrincipal, CompteRenduMinusculesChargeMajusculesVide) {
    CopierExemple();
    Demarrer();
    const QString minuscule = Ecrire("match.cr", "Ligne 1\r\nLigne \xE9t\xE9\r\n");
    const QString majuscule = Ecrire("MATCH.CR", "ne sera pas lu\r\n");
    // One queued answer for the menu item and one for the toolbar button, used in that order.
    dialogues_.Ouvertures = {minuscule, majuscule};
    Declencher("OuvrirCR1");
    Declencher("crbtn");
    ASSERT_EQ(Fenetres().size(), 2);
    auto* lu = qobject_cast<TCR*>(Fenetres()[0]->widget());
    auto* vide = qobject_cast<TCR*>(Fenetres()[1]->widget());
    ASSERT_TRUE(lu && vide);
    EXPECT_EQ(Fenetres()[0]->windowTitle(), "Equipe [" + minuscule + "]");
    // The file's CRLF line ends come out as single newlines in the memo text.
    EXPECT_EQ(lu->Memo()->toPlainText(), QString::fromUtf8("Ligne 1\nLigne été"));
    // The empty window holds 100 blank blocks, not an empty document.
    EXPECT_EQ(vide->Memo()->document()->blockCount(), 100);
    EXPECT_TRUE(vide->Memo()->toPlainText().trimmed().isEmpty());
    EXPECT_EQ(dialogues_.AppelsOuvrir[0].Titre, "Fichier Compte Rendu");
    // The filter shows *.CR in its label but matches *.cr.
    EXPECT_EQ(dialogues_.AppelsOuvrir[0].Filtre, "Fichier Equipe (*.CR)|*.cr");
    EXPECT_EQ(lu->Memo()->font().pointSize(), 8);
    EXPECT_TRUE(dialogues_.Messages.isEmpty());
}

TEST_F(MenuPrincipal, AideAbsente) {
    CopierExemple();
    Demarrer();
    principale_->Aide1Click();
    EXPECT_EQ(dialogues_.Messages, QStringList{"Le fichier d'aide n'existe pas encore!!!"});
}

}  // namespace
}  // namespace krt
