/*
 * Tests for the read-only team viewer TAffichBSN. Each test queues a copied sample .bsn path as
 * the next answer of the open dialog, fires a menu or button command, and inspects the newest
 * TAffichBSN window. The recording dialogues_ object collects message texts and open-dialog calls,
 * so tests check those lists instead of real boxes. The tests cover titles, fonts, grid layout,
 * values shown as stored text, title widening for long names, and errors that leave an empty
 * window open.
 */
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>

#include "fenetres/fixture.h"
#include "team/fenetre_affichbsn.h"

namespace krt {
namespace {

class VoirEquipe : public TFixtureFenetres {
protected:
    void SetUp() override {
        TFixtureFenetres::SetUp();
        CopierExemple();
        Demarrer();
    }
    // Ouvre le fichier par la commande donnée ; rend la fenêtre créée.
    TAffichBSN* Ouvrir(const QString& chemin, const char* commande = "ChargerEquipeBSN1") {
        // The path is queued before the command fires because the command's open dialog takes its
        // answer from this queue. An empty path stands for a cancelled dialog.
        dialogues_.Ouvertures.push_back(chemin);
        Declencher(commande);
        // May be null when the command created no window, which is why every caller asserts on it
        // first.
        return DerniereFenetre<TAffichBSN>();
    }
    // A cell with no item yields an empty string, so a row holding only its number still gives a
    // full list of 17 entries.
    static QStringList Ligne(const QTableWidget* t, int rangee) {
        QStringList l;
        for (int c = 0; c < t->columnCount(); ++c)
            l << (t->item(rangee, c) ? t->item(rangee, c)->text() : QString());
        return l;
    }
};

TEST_F(VoirEquipe, VingtDeuxJoueursTitresEtGrille) {
    const QString chemin = Copier("equipes/equipe22.bsn");
    TAffichBSN* f = Ouvrir(chemin);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(dialogues_.Messages.isEmpty()) << dialogues_.Messages.join('|').toStdString();
    ASSERT_EQ(dialogues_.AppelsOuvrir.size(), 1u);
    EXPECT_EQ(dialogues_.AppelsOuvrir[0].Titre, QString::fromUtf8("Chargement équipe BSN"));
    EXPECT_EQ(dialogues_.AppelsOuvrir[0].Filtre, "Fichier Equipe (*.BSN)|*.bsn");
    EXPECT_EQ(Fenetres().last()->windowTitle(), chemin);

    // The first title line is the team name followed by its number in parentheses, and the second
    // line gives the stadium.
    EXPECT_EQ(f->Titre()->toPlainText(), QString::fromUtf8("Les Mouettes (12)\nStade : Stade Vélodrome"));
    EXPECT_EQ(f->titre2()->toPlainText(), "Division 2\nArgent en caisse : 1500 K - PV : 4 - PM : 25");
    EXPECT_TRUE(f->Titre()->isReadOnly());
    EXPECT_TRUE(f->titre2()->isReadOnly());
    EXPECT_EQ(f->Titre()->font().family(), "Arial");
    EXPECT_EQ(f->Titre()->font().pixelSize(), 16);
    EXPECT_TRUE(f->Titre()->font().bold());
    EXPECT_FALSE(f->titre2()->font().bold());
    EXPECT_EQ(f->Titre()->palette().color(QPalette::Text), QColor(Qt::red));
    EXPECT_EQ(f->Titre()->size(), QSize(250, 40));
    EXPECT_EQ(f->titre2()->size(), QSize(400, 40));

    QTableWidget* t = f->ListeJoueur();
    EXPECT_EQ(t->objectName(), "ListeJoueur");
    // One table row per player, which is 22 rows for equipe22.bsn. The header row is not counted
    // in rowCount.
    ASSERT_EQ(t->rowCount(), 22);  // + la rangée d'en-têtes : 23
    ASSERT_EQ(t->columnCount(), 17);
    QStringList entetes;
    for (int c = 0; c < 17; ++c) entetes << t->horizontalHeaderItem(c)->text();
    EXPECT_EQ(entetes, (QStringList{"Num", "Nom joueur", "Pos.", "Niv.", "Age", "Abs", "PD", "PF", "Buts", "Anc.",
                                    "Matchs", "St", "GB", "LB", "DF", "MT", "AV"}));
    const int largeurs[] = {40, 120, 54, 40, 41, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40};
    // LargeurLisible gives the expected width from the listed width, so the separate check on
    // column 0 pins its raw value of 40.
    for (int c = 0; c < 17; ++c) EXPECT_EQ(t->columnWidth(c), LargeurLisible(t, c, largeurs[c])) << c;
    EXPECT_EQ(t->columnWidth(0), largeurs[0]);
    EXPECT_EQ(t->rowHeight(0), 17);
    EXPECT_FALSE(t->showGrid());
    EXPECT_FALSE(t->verticalHeader()->isVisible());
    for (int r = 0; r < 22; ++r) EXPECT_EQ(t->item(r, 0)->text(), QString::number(r + 1));
    EXPECT_EQ(Ligne(t, 0), (QStringList{"1", QString::fromUtf8("Léon01"), "LB", "2", "1", "1", "1", "1", "1", "-1",
                                        "1", "1", "1", "1", "2", "3", "1"}));
}

// Lecture seule : un vrai double-clic n'ouvre aucun éditeur.
TEST_F(VoirEquipe, DoubleClicNeModifieRien) {
    TAffichBSN* f = Ouvrir(Copier("equipes/equipe22.bsn"));
    ASSERT_NE(f, nullptr);
    QTableWidget* t = f->ListeJoueur();
    // The centre of row 1, column 1 (a player name). The single click selects the cell first, so
    // the double click lands on a current item as a user's would.
    const QPoint point = t->visualItemRect(t->item(1, 1)).center();
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, point);
    QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, point);
    EXPECT_EQ(t->editTriggers(), QAbstractItemView::NoEditTriggers);
    // No QLineEdit appears in the viewport, so no cell editor was opened.
    EXPECT_EQ(t->viewport()->findChild<QLineEdit*>(), nullptr);
}

// Le bouton fait comme le menu, et chaque ouverture crée sa fenêtre.
TEST_F(VoirEquipe, SansJoueurParLeBoutonUneRangeeNumeroteeUn) {
    Ouvrir(Copier("equipes/equipe22.bsn"));
    // The second opening goes through the "equipebtn" command and adds a window instead of reusing
    // the first one.
    TAffichBSN* f = Ouvrir(Copier("equipes/sansjoueur.bsn"), "equipebtn");
    ASSERT_EQ(Fenetres().size(), 2);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->ListeJoueur()->rowCount(), 1);
    // Seventeen empty strings, with only the number column set, because a team without players
    // still shows one numbered row.
    QStringList attendu(17);
    attendu[0] = "1";
    EXPECT_EQ(Ligne(f->ListeJoueur(), 0), attendu);
    EXPECT_EQ(f->titre2()->toPlainText(), "Division 1\nArgent en caisse : 500 K - PV : 3 - PM : 30");
}

TEST_F(VoirEquipe, ValeursMontreesTellesQueStockees) {
    TAffichBSN* f = Ouvrir(Copier("equipes/zeros.bsn"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Titre()->toPlainText(), QString::fromUtf8("Les Zéros (07)\nStade : Stade 0"));
    // Leading zeros such as "01" and "0500" survive, so the viewer shows the file text without
    // turning it into integers.
    EXPECT_EQ(f->titre2()->toPlainText(), "Division 01\nArgent en caisse : 0500 K - PV : 03 - PM : 030");
    EXPECT_EQ(Ligne(f->ListeJoueur(), 0), (QStringList{"1", "Zidane", "MT", "07", "03", "00", "01", "02", "010",
                                                       "04", "005", "1", "0", "0", "0", "09", "0"}));
}

// Un long nom de stade : le titre s'élargit, la fenêtre aussi.
TEST_F(VoirEquipe, TitresLongsLusEnEntier) {
    std::string octets = Lire(Copier("equipes/zeros.bsn"));
    // 17 is the length of "Nom_Stade=Stade 0": 10 characters for the key and 7 for the value.
    octets.replace(octets.find("Nom_Stade=Stade 0"), 17,
                   "Nom_Stade=Stade municipal Jean-Baptiste de La Fontaine-sur-Mer");
    TAffichBSN* f = Ouvrir(Ecrire("long.bsn", octets));
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(dialogues_.Messages.isEmpty()) << dialogues_.Messages.join('|').toStdString();
    for (QPlainTextEdit* titre : {f->Titre(), f->titre2()}) {
        const QFontMetrics mesure(titre->font());
        // Each line of each title must be narrower than its viewport, measured with that title's
        // own font, so no line is cut off.
        for (const QString& ligne : titre->toPlainText().split('\n'))
            EXPECT_GT(titre->viewport()->width(), mesure.horizontalAdvance(ligne)) << ligne.toStdString();
    }
    EXPECT_GE(f->width(), f->Titre()->width() + f->titre2()->width());
    // Un titre court garde la largeur d'origine.
    TAffichBSN* court = Ouvrir(Copier("equipes/zeros.bsn"));
    ASSERT_NE(court, nullptr);
    // Reopening the short file checks that the widening applies only to that window, leaving the
    // 250 and 400 widths.
    EXPECT_EQ(court->Titre()->width(), 250);
    EXPECT_EQ(court->titre2()->width(), 400);
}

// Une erreur s'affiche ; la fenêtre déjà créée reste ouverte, vide.
TEST_F(VoirEquipe, ErreursLaissentLaFenetreOuverte) {
    // The section name [Joueur_2b] has no integer suffix, which triggers the error that names the
    // bad text and the file path.
    const QString mauvais = Ecrire("mauvais.bsn", "[GENERAL]\r\nNom_Equipe=X\r\n[Joueur_1]\r\n[Joueur_2b]\r\n");
    TAffichBSN* f = Ouvrir(mauvais);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(dialogues_.Messages,
              QStringList{QString::fromUtf8("'2b' n'est pas une valeur entière correcte\n") + mauvais});
    // On failure the window keeps its default title instead of taking the path.
    EXPECT_EQ(Fenetres().last()->windowTitle(), "Equipe BSN");
    EXPECT_TRUE(f->Titre()->toPlainText().isEmpty());

    // A missing file still creates a window, which raises the count to two, and the message shows
    // the path.
    f = Ouvrir(Chemin("absent.bsn"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(dialogues_.Messages.last(), "Fichier introuvable\n" + Chemin("absent.bsn"));
    EXPECT_EQ(Fenetres().size(), 2);
}

TEST_F(VoirEquipe, AnnulerNOuvreRien) {
    // A cancelled dialog produces neither a window nor a message.
    Ouvrir(QString());
    EXPECT_TRUE(Fenetres().isEmpty());
    EXPECT_TRUE(dialogues_.Messages.isEmpty());
}

}  // namespace
}  // namespace krt
