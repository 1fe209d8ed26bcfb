/*
 * Tests the main window's commands by triggering actions and toolbar buttons by object name, then
 * checking the windows, recorded dialog calls and status text that result. Each test runs
 * CopierExemple and then Demarrer before touching principale_. The dialogues_ fake returns the
 * file names queued in Ouvertures, one per open dialog and in order. It also records each open
 * call in AppelsOuvrir and each message in Messages. The second group reduces a command's result
 * to a TEffet, so that a button can be compared field by field with its menu item; it then checks
 * tiling, the window list in the File menu and the modal About box.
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

// Empty subclass that only gives the window fixture a suite name.
class MenuPrincipal : public TFixtureFenetres {};

TEST_F(MenuPrincipal, TableDesCommandes) {
    CopierExemple();
    Demarrer();
    // Each row gives the object name, the caption as stored (with its "&"), and whether the item
    // is enabled; three items are expected greyed out.
    struct Cas {
        const char* nom;
        const char* legende;
        bool actif;
    };
    const Cas cas[] = {
        // Le "&" ne se montre pas : il désigne la lettre d'Alt.
        {"EnvoyerOrdres1", "&Envoyer Ordres", true},
        {"RcupOrdresSM1", "&Récup. Ordres SM", true},
        {"Journe1", "&Infos Journée", true},
        {"ExitItem", "&Quitter", true},
        {"SaisieEquipeBSN", "Saisie Equipe &Ini", false},
        {"ChargerEquipeBSN1", "&Voir Equipe ini", true},
        {"ModifierEquipe1", "Modifier E&quipe", false},
        {"SaisieEqBSN1", "&Saisie Eq Match", true},
        {"VoirEquipeMatchBSN1", "Voir Equipe &Match", true},
        {"ModifierOrdres1", "Modifier &Ordres", true},
        {"Vrification1", "Vérificatio&n", true},
        {"TableauJournee1", "Tableau &Journée", true},
        {"Tri1", "&Tri", true},
        {"OuvrirCR1", "Ouvrir &CR", true},
        {"Cascade1", "&Cascade", true},
        {"Horizontal1", "&Horizontale", true},
        {"Verticale1", "&Verticale", true},
        {"About1", "&A propos...", true},
        {"Aide1", "A&ide", false},
    };
    for (const auto& c : cas) {
        QAction* a = Action(c.nom);
        // ASSERT stops this test at the first missing action, because the next two lines
        // dereference it.
        ASSERT_NE(a, nullptr) << c.nom;
        EXPECT_EQ(a->text(), QString::fromUtf8(c.legende)) << c.nom;
        EXPECT_EQ(a->isEnabled(), c.actif) << c.nom;
    }
    // Not null here, because the loop above already asserted every name in the table.
    EXPECT_EQ(Action("ExitItem")->shortcut(), QKeySequence("Alt+X"));
    EXPECT_EQ(Action("ExitItem")->statusTip(), "Quitter l'application");
    // Expected toolbar buttons in display order; row n must match the n-th non-separator action.
    const char* boutons[][2] = {{"ConfigBtn", "Configuration Journée"},
                                {"equipebtn", "Ouvrir Equipe"},
                                {"crbtn", "Ouvrir CR"},
                                {"SpeedButton1", "Ouvrir Equipe Match"},
                                {"verifbtn", "Verification"},
                                {"tableaubtn", "Tableau de la journée"},
                                {"SpeedButton3", "Saisir Equipe Match"},
                                {"SpeedButton4", "Modifier Equipe"},
                                {"BtnMail", "Envoi des fichiers par Eudora"},
                                {"verticbtn", "Mosaïque Verticale"},
                                {"horizbtn", "Mosaïque Horizontale"},
                                {"cascadebtn", "Cascade"},
                                {"AproposBtn", "A Propos"},
                                {"ExitBtn", "Quitter"}};
    auto* barre = principale_->findChild<QToolBar*>("BarreOutils");
    ASSERT_NE(barre, nullptr);
    int n = 0;
    for (QAction* a : barre->actions()) {
        if (a->isSeparator()) continue;
        // Guards the index into boutons, so an extra button fails instead of reading past the 14
        // rows.
        ASSERT_LT(n, 14);
        EXPECT_EQ(a->objectName(), boutons[n][0]);
        EXPECT_EQ(a->toolTip(), QString::fromUtf8(boutons[n][1]));
        EXPECT_FALSE(a->icon().isNull()) << boutons[n][0];
        ++n;
    }
    // Checked after the loop so that a missing trailing button also fails.
    EXPECT_EQ(n, 14);
    QStringList menus;
    for (QAction* m : principale_->menuBar()->actions()) menus << m->text();
    // text() keeps the "&", so the expected titles include it.
    EXPECT_EQ(menus, (QStringList{"&Fichier", "&BSN", "F&enetre", "&Aide"}));
}

TEST_F(MenuPrincipal, ConseilDansLaBarreDEtat) {
    CopierExemple();
    Demarrer();
    // QAction::hover() makes Qt show the action's status tip in its window's status bar.
    Action("ExitItem")->hover();
    EXPECT_EQ(principale_->statusBar()->currentMessage(), "Quitter l'application");
}

TEST_F(MenuPrincipal, CompteRenduMinusculesChargeMajusculesVide) {
    CopierExemple();
    Demarrer();
    const QString minuscule = Ecrire("match.cr", "Ligne 1\r\nLigne \xE9t\xE9\r\n");
    // Same name as the file above, differing only in case; the test expects a window with an empty
    // memo for it.
    const QString majuscule = Ecrire("MATCH.CR", "ne sera pas lu\r\n");
    // Consumed in order: the menu item gets the lower-case file, the button gets the upper-case
    // one.
    dialogues_.Ouvertures = {minuscule, majuscule};
    Declencher("OuvrirCR1");
    Declencher("crbtn");
    ASSERT_EQ(Fenetres().size(), 2);
    auto* lu = qobject_cast<TCR*>(Fenetres()[0]->widget());
    auto* vide = qobject_cast<TCR*>(Fenetres()[1]->widget());
    ASSERT_TRUE(lu && vide);
    EXPECT_EQ(Fenetres()[0]->windowTitle(), "Equipe [" + minuscule + "]");
    EXPECT_EQ(lu->Memo()->toPlainText(), QString::fromUtf8("Ligne 1\nLigne été"));
    // An empty compte rendu still fills the memo with 100 blank lines.
    EXPECT_EQ(vide->Memo()->document()->blockCount(), 100);
    EXPECT_TRUE(vide->Memo()->toPlainText().trimmed().isEmpty());
    EXPECT_EQ(dialogues_.AppelsOuvrir[0].Titre, "Fichier Compte Rendu");
    EXPECT_EQ(dialogues_.AppelsOuvrir[0].Filtre, "Fichier Equipe (*.CR)|*.cr");
    EXPECT_EQ(lu->Memo()->font().pointSize(), 8);
    EXPECT_TRUE(dialogues_.Messages.isEmpty());
}

TEST_F(MenuPrincipal, AideAbsente) {
    CopierExemple();
    Demarrer();
    // Called directly because the Aide1 menu item is disabled and cannot trigger it.
    CommandeAide(principale_->Contexte());
    EXPECT_EQ(dialogues_.Messages, QStringList{"Le fichier d'aide n'existe pas encore!!!"});
}

}  // namespace
}  // namespace krt

#include <QLabel>
#include <QTimer>

#include "app/apropos.h"

namespace krt {
namespace {

// Ce qu'une commande a fait, pour comparer un bouton à son article de menu.
struct TEffet {
    QStringList Titres;
    QStringList Filtres;
    QStringList Messages;
    int Fenetres = 0;
    QString Classe;
    // Defaulted C++20 comparison, member by member over all five fields.
    bool operator==(const TEffet&) const = default;
};

class BoutonsEtMenus : public TFixtureFenetres {
protected:
    // Clears the recorded calls and deletes all open windows, so the result reflects this command
    // alone and not an earlier one.
    TEffet Effet(const char* nom) {
        dialogues_.AppelsOuvrir.clear();
        dialogues_.Messages.clear();
        for (auto* f : Fenetres()) delete f;
        // Tous les dialogues de fichiers sont annulés.
        dialogues_.Ouvertures = {QString(), QString(), QString()};
        Declencher(nom);
        TEffet e;
        for (const auto& a : dialogues_.AppelsOuvrir) {
            e.Titres << a.Titre;
            e.Filtres << a.Filtre;
        }
        e.Messages = dialogues_.Messages;
        e.Fenetres = static_cast<int>(Fenetres().size());
        // The class of the last window's widget tells apart commands that open the same number of
        // windows of different kinds.
        if (!Fenetres().isEmpty()) e.Classe = Fenetres().last()->widget()->metaObject()->className();
        return e;
    }
};

TEST_F(BoutonsEtMenus, ChaqueBoutonFaitCeQueFaitSonArticle) {
    CopierExemple();
    Demarrer();
    const char* paires[][2] = {
        {"ConfigBtn", "Journe1"},
        {"equipebtn", "ChargerEquipeBSN1"},
        {"crbtn", "OuvrirCR1"},
        {"SpeedButton1", "VoirEquipeMatchBSN1"},
        {"verifbtn", "Vrification1"},
        {"SpeedButton3", "SaisieEqBSN1"},
        {"SpeedButton4", "ModifierOrdres1"},
        {"BtnMail", "EnvoyerOrdres1"},
        {"tableaubtn", "TableauJournee1"},
    };
    for (const auto& p : paires) {
        // The order does not matter, because Effet resets the state before each command.
        const TEffet bouton = Effet(p[0]);
        const TEffet menu = Effet(p[1]);
        EXPECT_TRUE(bouton == menu) << p[0] << " / " << p[1] << " : " << bouton.Titres.join(",").toStdString()
                                    << " | " << menu.Titres.join(",").toStdString();
    }
    // "Modifier Equipe" du bouton ouvre des ordres, pas un fichier équipe.
    const TEffet modifier = Effet("SpeedButton4");
    // Filters naming BSN would mean the button asks for a team file instead of orders.
    for (const QString& f : modifier.Filtres) EXPECT_FALSE(f.contains("BSN")) << f.toStdString();
}

TEST_F(MenuPrincipal, TriNeFaitRienEtLesArticlesGrisesNeSeDeclenchentPas) {
    CopierExemple();
    Demarrer();
    Declencher("Tri1");
    // None of these may open a window, a dialog or a message.
    for (const char* nom : {"SaisieEquipeBSN", "ModifierEquipe1", "Aide1"}) Declencher(nom);
    EXPECT_TRUE(Fenetres().isEmpty());
    EXPECT_TRUE(dialogues_.AppelsOuvrir.empty());
    EXPECT_TRUE(dialogues_.Messages.isEmpty());
}

TEST_F(MenuPrincipal, DialoguePartageGardeSonEtatEtChangeLeDossierCourant) {
    CopierExemple();
    Demarrer();
    // A subfolder makes the change of current directory visible, since dossier_ itself could
    // already be current.
    QDir(dossier_.path()).mkdir("cr");
    const QString cr = Ecrire("cr/j11.cr", "x\r\n");
    // The null second answer cancels the second dialog after its arguments are recorded.
    dialogues_.Ouvertures = {cr, QString()};
    Declencher("OuvrirCR1");
    EXPECT_EQ(QDir::currentPath(), QFileInfo(cr).absolutePath());
    Declencher("crbtn");
    ASSERT_EQ(dialogues_.AppelsOuvrir.size(), 2u);
    // The second call receives the first file's full path and folder, so the dialog's state
    // carries over between commands.
    EXPECT_EQ(dialogues_.AppelsOuvrir[1].NomFichier, QFileInfo(cr).absoluteFilePath());
    EXPECT_EQ(dialogues_.AppelsOuvrir[1].Dossier, QFileInfo(cr).absolutePath());
}

TEST_F(MenuPrincipal, UneErreurFinitLaCommandeEtLaFenetreDejaOuverteReste) {
    CopierExemple();
    Demarrer();
    // Only one answer is queued, and it names a file that does not exist.
    dialogues_.Ouvertures = {Chemin("absent.cr")};
    Declencher("OuvrirCR1");
    EXPECT_EQ(dialogues_.Messages, QStringList{"Fichier introuvable\n" + Chemin("absent.cr")});
    // The error message ends the command, but the window opened before the read remains.
    EXPECT_EQ(Fenetres().size(), 1);
}

TEST_F(MenuPrincipal, MosaiquesEtListeDesFenetres) {
    CopierExemple();
    Demarrer();
    const QString a = Ecrire("a.cr", "a\r\n");
    const QString b = Ecrire("b.cr", "b\r\n");
    dialogues_.Ouvertures = {a, b};
    Declencher("OuvrirCR1");
    Declencher("OuvrirCR1");
    ASSERT_EQ(Fenetres().size(), 2);
    Declencher("Verticale1");
    auto f = Fenetres();
    // Vertical tiling puts the two windows side by side: same top edge, first one entirely to the
    // left.
    EXPECT_EQ(f[0]->geometry().top(), f[1]->geometry().top());
    EXPECT_LT(f[0]->geometry().right(), f[1]->geometry().left());
    Declencher("horizbtn");
    f = Fenetres();
    // Horizontal tiling stacks them: same left edge, first one entirely above.
    EXPECT_EQ(f[0]->geometry().left(), f[1]->geometry().left());
    EXPECT_LT(f[0]->geometry().bottom(), f[1]->geometry().top());
    Declencher("Cascade1");
    f = Fenetres();
    EXPECT_NE(f[0]->geometry().topLeft(), f[1]->geometry().topLeft());

    // Le menu "&Fichier" liste les fenêtres ouvertes à sa fin.
    QMenu* fichier = principale_->menuBar()->actions().first()->menu();
    // Emitting aboutToShow rebuilds the menu's window list without displaying the menu.
    emit fichier->aboutToShow();
    QStringList titres;
    for (QAction* act : fichier->actions())
        if (act->text().startsWith("Equipe [")) titres << act->text();
    // Listed in the order the windows were opened.
    EXPECT_EQ(titres, (QStringList{"Equipe [" + a + "]", "Equipe [" + b + "]"}));
}

TEST_F(MenuPrincipal, BoiteAPropos) {
    CopierExemple();
    Demarrer();
    TAboutBox* boite = principale_->APropos();
    ASSERT_NE(boite, nullptr);
    bool vueModale = false;
    // Runs inside the modal event loop started by the button: it records that the box is shown
    // modal, then accepts it so that the trigger returns and the test does not block.
    QTimer::singleShot(0, boite, [&] {
        vueModale = boite->isVisible() && boite->isModal();
        boite->accept();
    });
    Declencher("AproposBtn");
    EXPECT_TRUE(vueModale);
    EXPECT_EQ(boite->windowTitle(), "A propos");
    EXPECT_EQ(boite->Version()->text(), "Version 3.1");
    QStringList textes;
    for (auto* l : boite->findChildren<QLabel*>()) textes << l->text();
    EXPECT_TRUE(textes.contains("Produit : KRT Util - \"deriv\""));
}

}  // namespace
}  // namespace krt
