/*
 * Tests the display reading of a team file. NombreJoueursAffiches sizes the grid from the player
 * section numbers, GrilleAffichage builds it with a header row, and LectureAffichage fills one row
 * per player and returns two pairs of titles. Every test calls them in that order, because the
 * grid must already have its rows when the lines are read.
 */
#include <gtest/gtest.h>

#include "logique/team/outils_equipe.h"
#include "team/affichage.h"
#include "team/bsn.h"
#include "texte/cp1252.h"
#include "texte/erreurs.h"

namespace krt {
namespace {

using test::LignesDonnee;
using test::Rangee;
using V = std::vector<std::string>;

TEST(Affichage, TitresDansLOrdreDeLEcrivain) {
    const TLignes lignes = LignesDonnee("equipe22.bsn");
    TGrille g = GrilleAffichage(NombreJoueursAffiches(lignes));
    const TTitresBSN t = LectureAffichage(lignes, g);
    EXPECT_EQ(t.Titre[0], "Les Mouettes (12)");
    EXPECT_EQ(t.Titre[1], Ansi("Stade : Stade Vélodrome"));
    EXPECT_EQ(t.Titre2[0], "Division 2");
    EXPECT_EQ(t.Titre2[1], "Argent en caisse : 1500 K - PV : 4 - PM : 25");
}

TEST(Affichage, VingtDeuxJoueursVingtTroisRangees) {
    const TLignes lignes = LignesDonnee("equipe22.bsn");
    EXPECT_EQ(NombreJoueursAffiches(lignes), 22);
    TGrille g = GrilleAffichage(22);
    LectureAffichage(lignes, g);
    // The grid has one header row plus 22 players. Column 0 of each player row holds that row's
    // number.
    ASSERT_EQ(g.NbRangees(), 23);
    EXPECT_EQ(Rangee(g, 0), (V{"Num", "Nom joueur", "Pos.", "Niv.", "Age", "Abs", "PD", "PF", "Buts", "Anc.",
                               "Matchs", "St", "GB", "LB", "DF", "MT", "AV"}));
    for (int r = 1; r <= 22; ++r) {
        EXPECT_EQ(g.Lire(0, r), std::to_string(r));
        for (int c = 0; c < 17; ++c) EXPECT_FALSE(g.Lire(c, r).empty()) << r << "," << c;
    }
    EXPECT_EQ(Rangee(g, 22), (V{"22", Ansi("Léon22"), "DF,MT", "5", "1", "0", "1", "2", "2", "-22", "22", "4", "0",
                                "1", "2", "3", "6"}));
}

// With no player section the count is still 1, so the grid keeps one row numbered 1 with its other
// cells empty.
TEST(Affichage, SansJoueurUneRangeeVideNumeroteeUn) {
    const TLignes lignes = LignesDonnee("sansjoueur.bsn");
    EXPECT_EQ(NombreJoueursAffiches(lignes), 1);
    TGrille g = GrilleAffichage(1);
    const TTitresBSN t = LectureAffichage(lignes, g);
    ASSERT_EQ(g.NbRangees(), 2);
    V attendu(17);
    attendu[0] = std::string("1");
    EXPECT_EQ(Rangee(g, 1), attendu);
    EXPECT_EQ(t.Titre[0], Ansi("Les Isolés (3)"));
    EXPECT_EQ(t.Titre2[1], "Argent en caisse : 500 K - PV : 3 - PM : 30");
}

TEST(Affichage, ValeursTellesQueStockees) {
    const TLignes lignes = LignesDonnee("zeros.bsn");
    TGrille g = GrilleAffichage(NombreJoueursAffiches(lignes));
    const TTitresBSN t = LectureAffichage(lignes, g);
    // Leading zeros survive in both titles and cells, so stored text is copied as is rather than
    // reparsed as numbers.
    EXPECT_EQ(t.Titre[0], Ansi("Les Zéros (07)"));
    EXPECT_EQ(t.Titre2[0], "Division 01");
    EXPECT_EQ(t.Titre2[1], "Argent en caisse : 0500 K - PV : 03 - PM : 030");
    EXPECT_EQ(Rangee(g, 1), (V{"1", "Zidane", "MT", "07", "03", "00", "01", "02", "010", "04", "005", "1", "0",
                               "0", "0", "09", "0"}));
}

// Les morceaux passent d'une clé à la suivante : seul l'ordre de l'écrivain donne les bons titres.
TEST(Affichage, TitresHorsOrdreEtClesAbsentes) {
    // Here Nom_Equipe comes after Numero_Equipe, so the name is lost. The indented Nom_Stade is
    // still recognised, and an empty Division keeps its prefix. Points_victoire ahead of Division
    // leaves the second summary empty.
    const TLignes lignes{"Numero_Equipe=4", "Nom_Equipe=Seule", "Points_victoire=2",
                         "Division=", "  Nom_Stade=Bout"};
    TGrille g = GrilleAffichage(1);
    const TTitresBSN t = LectureAffichage(lignes, g);
    EXPECT_EQ(t.Titre[0], " (4)");
    EXPECT_EQ(t.Titre[1], "Stade : Bout");
    EXPECT_EQ(t.Titre2[0], "Division ");
    EXPECT_EQ(t.Titre2[1], "");
}

TEST(Affichage, NombreDeJoueurs) {
    struct Cas {
        TLignes lignes;
        std::int32_t nombre;
    };
    // The count is the largest section number, set to 1 when none is positive and capped at
    // kJoueursMax. A non-numeric section number throws EConversion.
    const Cas cas[] = {
        {{"[Joueur_3]", "[Joueur_1]"}, 3},  // sections dans le désordre : aucun joueur perdu
        {{"[Joueur_0]", "[Joueur_-5]"}, 1},
        {{"[Joueur_2000000000]"}, kJoueursMax},  // borné : pas de grille géante
    };
    for (const auto& c : cas) EXPECT_EQ(NombreJoueursAffiches(c.lignes), c.nombre);
    EXPECT_THROW(NombreJoueursAffiches({"[Joueur_1]", "[Joueur_deux]"}), EConversion);
}

}  // namespace
}  // namespace krt
