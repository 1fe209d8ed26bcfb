// Les règles de composition sur des valeurs simples, sans fichier ni ordres : ce que les
// deux appelants lisent dans le bilan (totaux, effectifs, joueurs choisis).
#include <gtest/gtest.h>

#include "regles/composition.h"

namespace krt {
namespace {

// Un défenseur ordonné dont deux joueurs de l'effectif portent le nom.
TComposition AvecHomonymes() {
    TComposition c;
    c.Places = {{"H", "DF", 4}};
    c.Effectif = {{"H", "DF", false}, {"Autre", "MT", false}, {"H", "DF", false}};
    c.JeuDur = {3, 3, 1, 0, 0};
    c.HorsJeu = true;
    c.Tireur = "H";
    return c;
}

TEST(ReglesComposition, HomonymesComptesParJoueurOuParPlace) {
    const TComposition c = AvecHomonymes();
    const TBilanComposition verification = ControlerComposition(c, kReglesVerification);
    EXPECT_EQ(verification.Nombres[kDF], 2);
    EXPECT_EQ(verification.Totaux[kDF], 1 + 4 + 4);
    EXPECT_EQ(verification.Choisis, (std::vector<bool>{true, false, true}));
    const TBilanComposition saisie = ControlerComposition(c, kReglesSaisie);
    EXPECT_EQ(saisie.Nombres[kDF], 1);
    EXPECT_EQ(saisie.Totaux[kDF], 1 + 4);
}

TEST(ReglesComposition, JeuDurArriereAMoitieEtLiberoPerduSousLeHorsJeu) {
    TComposition c = AvecHomonymes();
    EXPECT_EQ(PointsDesLignes(c)[kGB], 1);
    EXPECT_EQ(ControlerComposition(c, kReglesSaisie).Totaux[kLB], 0);
    c.HorsJeu = false;
    EXPECT_EQ(ControlerComposition(c, kReglesSaisie).Totaux[kLB], 1);
}

TEST(ReglesComposition, LegendesDesPoints) {
    EXPECT_EQ(LegendePoints(kSigleDomicile, kMaxPointsDomicile), "Dom (6)");
    EXPECT_EQ(LegendePoints(kSigleJeuDur, kMaxPointsJeuDur), "JD (10)");
    EXPECT_EQ(LegendePoints(kSigleMotivation, MotivationUtilisable(9)), "PM (7)");
    EXPECT_EQ(LegendePoints(kSigleMotivation, MotivationUtilisable(5)), "PM (5)");
}

}  // namespace
}  // namespace krt
