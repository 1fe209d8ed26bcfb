/*
 * Tests the parsing of the fatigue table from comma-separated text, and the fatigue level computed
 * from a player and that table. The cases fix the level as Level minus PF integer-divided by the
 * table entry for the player's age, with the divisor doubled when the position contains GB.
 * MessageDe checks each error text.
 */
#include <gtest/gtest.h>

#include <limits>

#include "logique/verify/outils_verif.h"
#include "regles/fatigue.h"
#include "texte/erreurs.h"

namespace krt {
namespace {

using test_verif::Joueur;

TJoueurBSN Fatigue(const char* position, int niveau, int age, int pf) {
    TJoueurBSN j = Joueur("Durand", position, niveau);
    j.Age = age;
    j.PF = pf;
    return j;
}

// Only EKrt is caught, so any other exception escapes and fails the test. The message is converted
// to UTF-8 so it compares with the literals here. A call that throws nothing yields a text that no
// expected message equals.
std::string MessageDe(const std::function<void()>& action) {
    try {
        action();
    } catch (const EKrt& e) {
        return Cp1252VersUtf8(e.what());
    }
    return "aucune erreur";
}

// A trailing comma is optional. An empty field between two commas is an error, not a skipped
// value. Fewer than seven values is reported along with the count actually read.
TEST(LireTableFatigue, ValeursSuiviesDeVirgules) {
    EXPECT_EQ(LireTableFatigue("10,9,8,7,6,5,4,"), (TTabDyn{10, 9, 8, 7, 6, 5, 4}));
    EXPECT_EQ(LireTableFatigue("10,9,8,7,6,5,4"), (TTabDyn{10, 9, 8, 7, 6, 5, 4}));
    EXPECT_EQ(LireTableFatigue("1,2,3,4,5,6,7,8,-2,"), (TTabDyn{1, 2, 3, 4, 5, 6, 7, 8, -2}));
    EXPECT_EQ(MessageDe([] { LireTableFatigue("10,9,8,"); }),
              "Table de fatigue de krt.ini incomplète : 3 valeur(s) au lieu d'au moins 7");
    EXPECT_EQ(MessageDe([] { LireTableFatigue(""); }),
              "Table de fatigue de krt.ini incomplète : 0 valeur(s) au lieu d'au moins 7");
    EXPECT_EQ(MessageDe([] { LireTableFatigue("10,9,,7,6,5,4,"); }), "'' n'est pas une valeur entière correcte");
    EXPECT_EQ(MessageDe([] { LireTableFatigue("10,9,8,7,6,5,4,x"); }),
              "'x' n'est pas une valeur entière correcte");
}

TEST(NiveauFatigue, ExemplesEtAges) {
    const TTabDyn table = {1, 10, 10, 10, 10, 10, 2};
    struct Cas {
        const char* position;
        int niveau, age, pf, attendu;
    };
    // Worked cases with entry 2 at age 6 and PF 7: DF gives 12 − 7/2 = 9 and GB gives 12 − 7/4 =
    // 11. PF −7 gives 12 + 3 = 15, because the division truncates toward zero. Lowercase gb is not
    // a goalkeeper. Ages 7, 9 and 40 give the same result as age 6.
    const Cas cas[] = {
        {"DF", 12, 9, 7, 9},  {"GB", 12, 9, 7, 11}, {"LB GB", 12, 9, 7, 11}, {"gb", 12, 9, 7, 9},
        {"DF", 12, 0, 7, 5},  {"DF", 12, 1, 7, 12}, {"DF", 12, 6, 7, 9},     {"DF", 12, 7, 7, 9},
        {"DF", 12, 40, 7, 9}, {"DF", 12, 6, 0, 12}, {"DF", 12, 6, -7, 15},   {"GB", 12, 0, 7, 9},
    };
    for (const auto& c : cas)
        EXPECT_EQ(NiveauFatigue(Fatigue(c.position, c.niveau, c.age, c.pf), table), c.attendu)
            << c.position << " age " << c.age << " PF " << c.pf;
    const TTabDyn trois(7, 3);
    EXPECT_EQ(NiveauFatigue(Fatigue("GB", 10, 3, 5), trois), 10);
    EXPECT_EQ(NiveauFatigue(Fatigue("DF", 10, 3, 5), trois), 9);
}

TEST(NiveauFatigue, CasDeDonneesFausses) {
    const TTabDyn zero = {0, 1, 1, 1, 1, 1, 1};
    EXPECT_EQ(MessageDe([&] { NiveauFatigue(Fatigue("DF", 10, 0, 5), zero); }), "Division par zéro");
    EXPECT_THROW(NiveauFatigue(Fatigue("GB", 10, 0, 0), zero), EDivisionParZero);
    EXPECT_EQ(MessageDe([] { NiveauFatigue(Fatigue("DF", 10, -1, 5), TTabDyn(7, 2)); }),
              "Age négatif (-1) pour le joueur Durand");
    EXPECT_EQ(MessageDe([] {
                  NiveauFatigue(Fatigue("DF", 10, 1, 5), TTabDyn{1, 2});
              }),
              "Table de fatigue de krt.ini incomplète : 2 valeur(s) au lieu d'au moins 7");
    // 64 bits : ni 2 × f ni Niveau − PF div f ne débordent en silence
    const int maxi = std::numeric_limits<std::int32_t>::max();
    const int mini = std::numeric_limits<std::int32_t>::min();
    // 2 × maxi would overflow 32 bits, yet the result is 0 − maxi/(2·maxi) = 0. Both −1 − maxi and
    // 0 − mini/−1 land exactly on the 32-bit minimum, while mini − 1 is reported as out of range.
    EXPECT_EQ(NiveauFatigue(Fatigue("GB", 0, 6, maxi), TTabDyn(7, maxi)), 0);
    EXPECT_EQ(NiveauFatigue(Fatigue("DF", -1, 6, maxi), TTabDyn(7, 1)), mini);
    EXPECT_EQ(NiveauFatigue(Fatigue("DF", 0, 6, mini), TTabDyn(7, -1)), mini);
    EXPECT_EQ(MessageDe([&] { NiveauFatigue(Fatigue("DF", mini, 6, 1), TTabDyn(7, 1)); }),
              "Niveau hors limites pour le joueur Durand");
}

}  // namespace
}  // namespace krt
