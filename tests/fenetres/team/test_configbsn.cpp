/*
 * Tests for the team editor TConfigBSN, for both a new team and an existing file opened for
 * change. The helpers drive the widgets with real key and mouse events. Taper opens a cell editor,
 * clears it, types and presses Tab, and FinSaisie clicks the save button on its page. SetUp sets
 * the championship to "D9", so every saved file carries Nom_Champ=D9 whatever was loaded. The
 * tests check defaults, the exact saved bytes, validation that stops before the save dialog, and
 * the modified flag with the question asked on close.
 */
#include <QCoreApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include "fenetres/fixture.h"
#include "team/fenetre_configbsn.h"
#include "texte/cp1252.h"
#include "texte/fichiers.h"
#include "ui/protection.h"

namespace krt {
namespace {

class EditeurEquipe : public TFixtureFenetres {
protected:
    void SetUp() override {
        TFixtureFenetres::SetUp();
        CopierExemple();
        Demarrer();
        // Set after Demarrer. For example, a loaded file saying D1 is still written back with
        // Nom_Champ=D9.
        principale_->Parametres().Championnat = "D9";
    }
    // Calls the command directly because its menu action starts greyed out and triggering it opens
    // nothing.
    TConfigBSN* Nouveau() {
        CommandeSaisieEquipeIni(principale_->Contexte());
        return DerniereFenetre<TConfigBSN>();
    }
    // The path is queued before the command so that the open dialog inside it takes this answer.
    TConfigBSN* Modifier(const QString& chemin) {
        dialogues_.Ouvertures.push_back(chemin);
        CommandeModifierEquipe(principale_->Contexte());
        return DerniereFenetre<TConfigBSN>();
    }
    // Frappe touche par touche ; les lettres accentuées passent par leur texte.
    static void Frapper(QWidget* w, const QString& texte) {
        for (const QChar c : texte) {
            if (c.unicode() < 128)
                QTest::keyClick(w, c.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    // Tape dans une cellule comme l'arbitre : éditeur ouvert, texte, puis Tab.
    static void Taper(QTableWidget* t, int rangee, int colonne, const QString& texte) {
        t->setCurrentCell(rangee, colonne);
        const QModelIndex cellule = t->model()->index(rangee, colonne);
        // Après un Tab, l'éditeur de la cellule suivante est déjà ouvert.
        if (!t->indexWidget(cellule)) t->editItem(t->item(rangee, colonne));
        auto* editeur = qobject_cast<QLineEdit*>(t->indexWidget(cellule));
        ASSERT_NE(editeur, nullptr);
        // Selecting all before Backspace makes the typed text replace the cell content rather than
        // extend it. An empty text therefore empties the cell.
        editeur->selectAll();
        QTest::keyClick(editeur, Qt::Key_Backspace);
        Frapper(editeur, texte);
        QTest::keyClick(editeur, Qt::Key_Tab);
        // Qt deletes a closed cell editor later, so flushing deferred deletes keeps a stale editor
        // from being found by the next indexWidget lookup.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static void Remplacer(QLineEdit* zone, const QString& texte) {
        zone->selectAll();
        QTest::keyClick(zone, Qt::Key_Delete);
        Frapper(zone, texte);
    }
    // "Fin saisie" d'un vrai clic, depuis sa page.
    static void FinSaisie(TConfigBSN* f) {
        // The button sits on the first tab, and the editor opens on the Joueurs tab. Showing that
        // page first makes the click land as a user's would.
        f->Pages()->setCurrentIndex(0);
        QTest::mouseClick(f->BoutonFinSaisie(), Qt::LeftButton);
    }
    // Converts the literal to the ANSI bytes written to the file, so expected lines with accents
    // such as "Lefèvre" compare byte for byte.
    std::string Bsn(const char* texte) const { return Ansi(texte); }
};

TEST_F(EditeurEquipe, MenusGrisesEtFenetreNeuve) {
    // Both actions are disabled at startup, and triggering them creates no window.
    EXPECT_FALSE(Action("SaisieEquipeBSN")->isEnabled());
    EXPECT_FALSE(Action("ModifierEquipe1")->isEnabled());
    Action("SaisieEquipeBSN")->trigger();
    Action("ModifierEquipe1")->trigger();
    EXPECT_TRUE(Fenetres().isEmpty());

    TConfigBSN* f = Nouveau();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(Titre(Fenetres().last()), "saisieBSN");
    QStringList onglets;
    for (int i = 0; i < f->Pages()->count(); ++i) onglets << f->Pages()->tabText(i);
    EXPECT_EQ(onglets, (QStringList{QString::fromUtf8("Général"), "Club", "Joueurs"}));
    // A new team opens on the third tab, Joueurs.
    EXPECT_EQ(f->Pages()->currentIndex(), 2);
    // Default text of each edit zone, looked up by object name.
    const char* defauts[][2] = {{"nomChamp", "KRT"}, {"NomEquipe", ""},   {"NumEq", ""},
                                {"NomJoueur", ""},   {"EmailJoueur", ""}, {"NomStade", "Sans Nom"},
                                {"Argent", "500"},   {"PV", "3"},         {"PM", "30"},
                                {"division", "1"},   {"j1", "2"},         {"j2", "1"}};
    for (const auto& d : defauts) {
        ASSERT_NE(f->Zone(d[0]), nullptr) << d[0];
        EXPECT_EQ(f->Zone(d[0])->text(), d[1]) << d[0];
    }
    EXPECT_EQ(f->BoutonFinSaisie()->text(), "Fin saisie");
    QTableWidget* t = f->ListeJoueur();
    // A new team gets 29 empty rows.
    EXPECT_EQ(t->rowCount(), 29);
    ASSERT_EQ(t->columnCount(), 17);
    QStringList entetes;
    for (int c = 0; c < 17; ++c) entetes << t->horizontalHeaderItem(c)->text();
    EXPECT_EQ(entetes, (QStringList{"Num", "Nom joueur", "Position", "Niveau", "Age", "Abs.", "PD", "PF", "Buts",
                                    "Ancien", "Matchs", "St", "GB", "LB", "DF", "MT", "AV"}));
    // Les largeurs d'origine, élargies seulement pour un en-tête qui n'y tient pas ("Position").
    for (int c = 0; c < 17; ++c) EXPECT_EQ(t->columnWidth(c), LargeurLisible(t, c, c == 1 ? 81 : 40)) << c;
    EXPECT_EQ(t->columnWidth(0), 40);
    EXPECT_EQ(t->rowHeight(3), 17);
    // Player names start empty.
    EXPECT_TRUE(t->item(0, 1)->text().isEmpty());
}

TEST_F(EditeurEquipe, NouvelleEquipeSauveeTelleQuelle) {
    TConfigBSN* f = Nouveau();
    ASSERT_NE(f, nullptr);
    const QString cible = Chemin("neuve.bsn");
    dialogues_.Enregistrements = {cible};
    FinSaisie(f);
    EXPECT_TRUE(dialogues_.Messages.isEmpty()) << dialogues_.Messages.join('|').toStdString();
    ASSERT_EQ(dialogues_.AppelsEnregistrer.size(), 1u);
    EXPECT_EQ(dialogues_.AppelsEnregistrer[0].Filtre, "Fichioer BSN|*.bsn");
    // With no player named, one [Joueur_1] section with empty name, empty position and seven zeros
    // per list is still written. Sections come in the order GENERAL, CLUB, players, with CRLF line
    // ends.
    EXPECT_EQ(Lire(cible),
              "[GENERAL]\r\nNom_Champ=D9\r\nNom_Equipe=\r\nNumero_Equipe=\r\nNom_Joueur=\r\nAdresse_email=\r\n"
              "Nom_Stade=Sans Nom\r\n[CLUB]\r\nArgent_caisse=500\r\nPoints_victoire=3\r\nPoints_motivation=30\r\n"
              "Division=1\r\nDerniere_journee=2\r\nAvant_derniere_journee=1\r\n[Joueur_1]\r\njoueur=,\r\n"
              "competence=0,0,0,0,0,0,0\r\nPosition_Jeu=0,0,0,0,0,0,0\r\n");
    // Saving does not close the editor.
    EXPECT_EQ(Fenetres().size(), 1);  // l'éditeur reste ouvert
}

// Tab passe d'une cellule à l'autre ; les noms des rangées 1 à 3 et 5 donnent trois joueurs.
TEST_F(EditeurEquipe, SaisieAuClavierTroisJoueurs) {
    TConfigBSN* f = Nouveau();
    ASSERT_NE(f, nullptr);
    QTableWidget* t = f->ListeJoueur();
    // After typing and Tab, the current cell moves to the next column of the same row.
    Taper(t, 0, 1, QString::fromUtf8("Lefèvre"));
    EXPECT_EQ(t->currentColumn(), 2);  // Tab : cellule suivante
    EXPECT_EQ(t->currentRow(), 0);
    Taper(t, 0, 2, "GB");
    Taper(t, 0, 3, "7");
    Taper(t, 1, 1, "Petit");
    Taper(t, 2, 1, "Moreau");
    // A leading space is accepted and saved as a plain 3, which shows up as the last Position_Jeu
    // value.
    Taper(t, 2, 16, " 3");
    // Row 4 (index 3) stays unnamed, so this fifth-row name is not saved and only three players
    // reach the file.
    Taper(t, 4, 1, "Perdu");
    Remplacer(f->Zone("NomEquipe"), QString::fromUtf8("Les Aigles"));
    Remplacer(f->Zone("PM"), " 30");
    const QString cible = Chemin("trois.bsn");
    dialogues_.Enregistrements = {cible};
    FinSaisie(f);
    EXPECT_TRUE(dialogues_.Messages.isEmpty()) << dialogues_.Messages.join('|').toStdString();
    const TLignes l = DecouperLignes(Lire(cible));
    ASSERT_EQ(l.size(), 14u + 3 * 4);
    EXPECT_EQ(l[2], "Nom_Equipe=Les Aigles");
    EXPECT_EQ(l[10], "Points_motivation=30");
    EXPECT_EQ(l[15], Bsn("joueur=Lefèvre,GB"));
    // The level 7 typed in column 3 becomes the first competence value.
    EXPECT_EQ(l[16], "competence=7,0,0,0,0,0,0");
    EXPECT_EQ(l[19], "joueur=Petit,");
    EXPECT_EQ(l[22], "[Joueur_3]");
    EXPECT_EQ(l[25], "Position_Jeu=0,0,0,0,0,0,3");
}

// Une valeur non entière arrête avant le dialogue : rien n'est écrit, la saisie reste.
TEST_F(EditeurEquipe, ValeurFausseArreteAvantLeDialogue) {
    struct Cas {
        const char* zone;
        const char* texte;
        const char* message;
    };
    // A trailing space is rejected, while the leading space in " 30" is accepted elsewhere, so the
    // two are not treated alike.
    const Cas cas[] = {{"PM", "30 ", "'30 ' n'est pas une valeur entière correcte"},
                       {"PM", "3O", "'3O' n'est pas une valeur entière correcte"},
                       {"Argent", "cinq", "'cinq' n'est pas une valeur entière correcte"}};
    TConfigBSN* f = Nouveau();
    ASSERT_NE(f, nullptr);
    const QString cible = Chemin("jamais.bsn");
    for (const auto& c : cas) {
        Remplacer(f->Zone(c.zone), c.texte);
        // Cleared before each attempt so that the comparison sees only this case's message.
        dialogues_.Messages.clear();
        FinSaisie(f);
        EXPECT_EQ(dialogues_.Messages, QStringList{QString::fromUtf8(c.message)}) << c.texte;
        // The bad text stays in its field after the refusal.
        EXPECT_EQ(f->Zone(c.zone)->text(), c.texte);
        // Restored to a valid value so that the next case fails only on its own field.
        Remplacer(f->Zone(c.zone), "1");
    }
    Taper(f->ListeJoueur(), 0, 1, "Petit");
    // Column 9 (Ancien) of a named row must be an integer too.
    Taper(f->ListeJoueur(), 0, 9, "x");
    dialogues_.Messages.clear();
    FinSaisie(f);
    EXPECT_EQ(dialogues_.Messages, QStringList{QString::fromUtf8("'x' n'est pas une valeur entière correcte")});
    Taper(f->ListeJoueur(), 0, 9, "");
    // Name and position share the joueur=name,position line, so a comma in the name is refused
    // with a message about the comma.
    Taper(f->ListeJoueur(), 0, 1, "Dupont, Jean");
    dialogues_.Messages.clear();
    FinSaisie(f);
    ASSERT_EQ(dialogues_.Messages.size(), 1);
    EXPECT_TRUE(dialogues_.Messages[0].contains("virgule"));
    // No save dialog was opened and no file was written in any of these cases.
    EXPECT_TRUE(dialogues_.AppelsEnregistrer.empty());
    EXPECT_FALSE(QFile::exists(cible));
}

// Une cellule encore en cours de saisie compte : "Fin saisie" la valide d'abord.
TEST_F(EditeurEquipe, CelluleEnCoursDeSaisieSauvee) {
    TConfigBSN* f = Nouveau();
    ASSERT_NE(f, nullptr);
    QTableWidget* t = f->ListeJoueur();
    t->setCurrentCell(0, 1);
    // The editor stays open and its text is not committed, so the click on Fin saisie must commit
    // it before saving.
    t->editItem(t->item(0, 1));
    auto* editeur = qobject_cast<QLineEdit*>(t->indexWidget(t->model()->index(0, 1)));
    ASSERT_NE(editeur, nullptr);
    QTest::keyClicks(editeur, "Durand");
    const QString cible = Chemin("encours.bsn");
    dialogues_.Enregistrements = {cible};
    FinSaisie(f);
    EXPECT_EQ(DecouperLignes(Lire(cible)).at(15), "joueur=Durand,");
}

TEST_F(EditeurEquipe, EnregistrementAnnuleNEcritRien) {
    TConfigBSN* f = Modifier(Copier("equipes/equipe22.bsn"));
    ASSERT_NE(f, nullptr);
    const std::string avant = Lire(Chemin("equipe22.bsn"));
    // An empty answer stands for a cancelled save dialog: the file keeps its bytes and no message
    // appears.
    dialogues_.Enregistrements = {QString()};
    FinSaisie(f);
    EXPECT_EQ(dialogues_.AppelsEnregistrer[0].NomFichier,
              Chemin("equipe22.bsn"));  // le fichier chargé est proposé
    EXPECT_EQ(Lire(Chemin("equipe22.bsn")), avant);
    EXPECT_TRUE(dialogues_.Messages.isEmpty());
}

// Charger puis sauver sans rien changer redonne le fichier, sauf le championnat.
TEST_F(EditeurEquipe, ModifierPuisSauverRedonneLeFichier) {
    for (const char* nom : {"equipe22.bsn", "equipe35.bsn"}) {
        const QString source = Copier(QString("equipes/") + nom);
        TConfigBSN* f = Modifier(source);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(dialogues_.AppelsOuvrir.back().Titre, QString::fromUtf8("Equipe à modifier"));
        EXPECT_EQ(dialogues_.AppelsOuvrir.back().Filtre, "Fichier Equipe (*.BSN)|*.bsn");
        EXPECT_EQ(f->Zone("nomChamp")->text(), "D1");
        EXPECT_EQ(f->Zone("NomJoueur")->text(), QString::fromUtf8("Amélie Martin"));
        EXPECT_EQ(f->Zone("j1")->text(), "3");
        EXPECT_EQ(f->Zone("j2")->text(), "0");
        // Plus de 29 joueurs : la grille grandit.
        EXPECT_EQ(f->ListeJoueur()->rowCount(), std::string(nom) == "equipe35.bsn" ? 35 : 29) << nom;
        const QString cible = Chemin(QString("copie_") + nom);
        dialogues_.Enregistrements = {cible};
        FinSaisie(f);
        EXPECT_TRUE(dialogues_.Messages.isEmpty()) << dialogues_.Messages.join('|').toStdString();
        TLignes attendu = DecouperLignes(Lire(source));
        // Only the championship line differs, because SetUp set D9.
        attendu[1] = "Nom_Champ=D9";
        EXPECT_EQ(DecouperLignes(Lire(cible)), attendu) << nom;
    }
}

// Un changement non enregistré : la fermeture demande. Annuler garde tout ; Oui passe par
// "Fin saisie" (un enregistrement annulé garde la fenêtre) ; après l'enregistrement, rien.
TEST_F(EditeurEquipe, FermetureDemandeSiUnChangementNEstPasEnregistre) {
    const QString source = Copier("equipes/equipe22.bsn");
    TConfigBSN* f = Modifier(source);
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->isWindowModified());
    Remplacer(f->Zone("NomStade"), "Stade Neuf");
    Taper(f->ListeJoueur(), 0, 1, "Nouveau");
    EXPECT_TRUE(f->isWindowModified());
    EXPECT_EQ(Titre(Fenetres().last()), "saisieBSN*");

    // The three-way answer Annuler keeps the window open with its edits.
    dialogues_.Reponses3 = {TReponse::Annuler};
    Fenetres().last()->close();
    ASSERT_EQ(DerniereFenetre<TConfigBSN>(), f);
    EXPECT_EQ(f->Zone("NomStade")->text(), "Stade Neuf");

    // Oui runs Fin saisie. Because the save is cancelled, the window stays open.
    dialogues_.Reponses3 = {TReponse::Oui};
    dialogues_.Enregistrements = {QString()};  // l'arbitre annule l'enregistrement
    Fenetres().last()->close();
    ASSERT_EQ(DerniereFenetre<TConfigBSN>(), f);

    const QString cible = Chemin("neuve.bsn");
    dialogues_.Reponses3 = {TReponse::Oui};
    dialogues_.Enregistrements = {cible};
    Fenetres().last()->close();
    // The closed window is deleted later, and flushing removes it from Fenetres().
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(Fenetres().isEmpty());
    EXPECT_NE(Lire(cible).find("Nom_Stade=Stade Neuf\r\n"), std::string::npos);
    // One question was asked per close attempt, three in all.
    EXPECT_EQ(dialogues_.Questions3.size(), 3);
    EXPECT_TRUE(dialogues_.Messages.isEmpty()) << dialogues_.Messages.join('|').toStdString();

    // Enregistré par "Fin saisie" : la fermeture ne demande plus rien.
    f = Modifier(source);
    Remplacer(f->Zone("NomStade"), "Autre");
    dialogues_.Enregistrements = {cible};
    FinSaisie(f);
    // A successful save clears the modified flag, so the next close asks nothing and the count
    // stays at 3.
    EXPECT_FALSE(f->isWindowModified());
    Fenetres().last()->close();
    EXPECT_EQ(dialogues_.Questions3.size(), 3);
}

TEST_F(EditeurEquipe, SectionFausseGardeLesRangeesDejaRemplies) {
    // The section [Joueur_deux] has a non-integer suffix. The first player, read before it, is
    // kept.
    const QString chemin = Ecrire("abime.bsn",
                                  "[GENERAL]\r\nNom_Equipe=Abimes\r\n[Joueur_1]\r\njoueur=Un,GB\r\n"
                                  "competence=5\r\nPosition_Jeu=1\r\n[Joueur_deux]\r\njoueur=Deux,DF\r\n");
    dialogues_.Ouvertures = {chemin};
    // Le menu est grisé : la commande passe par la même protection que la table des commandes.
    Proteger(dialogues_, principale_.get(), [this] { CommandeModifierEquipe(principale_->Contexte()); });
    EXPECT_EQ(dialogues_.Messages, QStringList{QString::fromUtf8("'deux' n'est pas une valeur entière correcte")});
    TConfigBSN* f = DerniereFenetre<TConfigBSN>();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Zone("NomEquipe")->text(), "Abimes");
    EXPECT_EQ(f->ListeJoueur()->item(0, 1)->text(), "Un");
    // competence=5 fills column 3 (Niveau) of the first row.
    EXPECT_EQ(f->ListeJoueur()->item(0, 3)->text(), "5");
    EXPECT_TRUE(f->ListeJoueur()->item(1, 1)->text().isEmpty());
}

}  // namespace
}  // namespace krt
