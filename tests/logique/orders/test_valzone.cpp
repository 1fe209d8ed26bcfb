/*
 * Checks the line values computed for a selection: CalculValeurs takes eleven rows (position,
 * name, typed level), the team's motivation points, a player table and a level function. It
 * returns each row's rewritten level, a per-line total string, error messages in a fixed order,
 * the PM label and an optional stop message. Most cases start from the faultless Base selection,
 * change one thing, and compute through Calcul with the Effectif roster and NiveauFactice. A table
 * of such cases runs as a parameterized suite. The last tests call Valeurs, which reads the team
 * from the files under KRT_DONNEES.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "config/parametres.h"
#include "logique/nom_de_test.h"
#include "orders/valzone.h"
#include "texte/cp1252.h"
#include "texte/erreurs.h"

using namespace krt;

namespace {

// PF defaults to 0, so NiveauFactice leaves the level unchanged for every Effectif player except
// "Fatigue".
TJoueurBSN Joueur(const char* nom, const char* pos, std::int32_t niveau, std::int32_t pf = 0) {
    TJoueurBSN j;
    j.Nom = nom;
    j.Position = pos;
    j.Niveau = niveau;
    j.PF = pf;
    return j;
}

// Un effectif où le nom dit la ligne et le niveau.
TTabJoueurBSN Effectif() {
    // "L5" holds the position "LB DF". "Fatigue" is a DF of level 9 with PF 4, so its corrected
    // level is 9 - 4 = 5.
    return {Joueur("G7", "GB", 7), Joueur("G5", "GB", 5),        Joueur("L6", "LB", 6), Joueur("L5", "LB DF", 5),
            Joueur("D5", "DF", 5), Joueur("D5b", "DF", 5),       Joueur("D6", "DF", 6), Joueur("D4", "DF", 4),
            Joueur("D0", "DF", 0), Joueur("M6", "MT", 6),        Joueur("M5", "MT", 5), Joueur("M3", "MT", 3),
            Joueur("M2", "MT", 2), Joueur("M1", "MT", 1),        Joueur("M0", "MT", 0), Joueur("A7", "AV", 7),
            Joueur("A6", "AV", 6), Joueur("A5", "AV", 5),        Joueur("A2", "AV", 2), Joueur("A1", "AV", 1),
            Joueur("A0", "AV", 0), Joueur("Fatigue", "DF", 9, 4)};
}

// Niveau corrigé factice : la fatigue retranche PF.
std::int32_t NiveauFactice(const TJoueurBSN& j) { return j.Niveau - j.PF; }

using TRangees = std::vector<std::pair<const char*, const char*>>;

// Rows are filled in order from index 0, and rows past the given pairs stay default-constructed.
// The selection plays away, without the offside tactic, with A7 on penalties.
TSaisieValeurs Selection(const TRangees& rangees) {
    TSaisieValeurs s;
    s.FichierEquipe = "equipe.bsn";
    for (std::size_t i = 0; i < rangees.size(); ++i) {
        s.Rangees[i].Pos = rangees[i].first;
        s.Rangees[i].Nom = rangees[i].second;
        s.Rangees[i].Niv = "99";  // toujours réécrit pour un joueur connu
    }
    s.Penalty = "A7";
    s.Domicile = false;
    s.HorsJeu = false;
    return s;
}

// GB 7, LB 6, DF 15, MT 14, AV 18 : une sélection sans faute.
TSaisieValeurs Base() {
    // Traced: DF 5+6+4 = 15, MT 6+5+3 = 14, AV 7+6+5 = 18, with no home, hard-play or motivation
    // points set by Selection.
    return Selection({{"GB", "G7"},
                      {"LB", "L6"},
                      {"DF", "D5"},
                      {"DF", "D6"},
                      {"DF", "D4"},
                      {"MT", "M6"},
                      {"MT", "M5"},
                      {"MT", "M3"},
                      {"AV", "A7"},
                      {"AV", "A6"},
                      {"AV", "A5"}});
}

// Only PointsMotivation is set on the team. The default pm of 5 is the value the label shows as
// "PM (5)".
TResultatValeurs Calcul(const TSaisieValeurs& s, std::int32_t pm = 5, const TTabJoueurBSN& joueurs = Effectif()) {
    TEqBSN equipe;
    equipe.PointsMotivation = pm;
    return CalculValeurs(s, equipe, joueurs, NiveauFactice);
}

// long long lets an expected total go past the 32-bit range, as SommesSur64Bits needs.
std::string Total(long long gb, long long lb, long long df, long long mt, long long av) {
    return "GB : " + std::to_string(gb) + " - LB : " + std::to_string(lb) + " - DF : " + std::to_string(df) +
           " - MT : " + std::to_string(mt) + " - AV : " + std::to_string(av);
}

}  // namespace

// All eleven rows are empty, so every row is unknown and has no position. Every pair of rows also
// counts as the same name.
TEST(Valzone, SelectionVideMessagesDansLOrdre) {
    TSaisieValeurs s;
    s.FichierEquipe = "equipe.bsn";
    s.HorsJeu = false;
    const TResultatValeurs r = Calcul(s);
    std::string attendu;
    for (int n = 1; n <= 11; ++n) attendu += " <Joueur " + std::to_string(n) + " inconnu>";
    int doublons = 0;
    // For each pair i < j the message names the later row j. That gives 10 + 9 + ... + 1 = 55
    // messages, with player 11 named ten times.
    for (int i = 1; i <= 10; ++i)
        for (int j = i + 1; j <= 11; ++j, ++doublons)
            attendu += " <Joueur " + std::to_string(j) + " déjà sélectionné>";
    for (int n = 1; n <= 11; ++n) attendu += " <Position Joueur " + std::to_string(n) + " indéfinie>";
    // No count message is expected for LB at zero, only for GB, DF, MT and AV.
    attendu +=
        " <0 GB dans l'équipe> <0 DF dans l'équipe> <0 MT dans l'équipe> <0 AV dans l'équipe>"
        " <Absence de tireur de pénalty>";
    EXPECT_EQ(doublons, 55);
    EXPECT_FALSE(r.Arret.has_value());
    EXPECT_EQ(r.Erreurs, Ansi(attendu));
    EXPECT_EQ(r.Total, Total(0, 0, 0, 0, 0));
    EXPECT_EQ(r.Label7, "PM (5)");
    // No name matched and no level was typed, so every level stays empty.
    for (const auto& niv : r.Niveaux) EXPECT_EQ(niv, "");
}

namespace {

// changer is applied to Base; pm, total, erreurs and label7 are what the calculation must then
// give.
struct TCasValzone {
    const char* nom;  // UTF-8 ; le nom du test en est tiré
    std::function<void(TSaisieValeurs&)> changer;
    std::int32_t pm;
    std::string total;
    const char* erreurs;  // UTF-8
    const char* label7;
};

// gtest uses this to show a failing case by its name rather than as raw struct bytes.
void PrintTo(const TCasValzone& c, std::ostream* os) { *os << c.nom; }

std::vector<TCasValzone> CasValzone() {
    using TNoms = std::vector<const char*>;
    // Builds a selection with G7 at GB and L6 at LB, then the given names at DF, MT and AV in that
    // order.
    const auto balance = [](TNoms df, TNoms mt, TNoms av) {
        return [=](TSaisieValeurs& s) {
            TRangees r{{"GB", "G7"}, {"LB", "L6"}};
            for (const char* n : df) r.push_back({"DF", n});
            for (const char* n : mt) r.push_back({"MT", n});
            for (const char* n : av) r.push_back({"AV", n});
            s = Selection(r);
        };
    };
    return {
        {"sans faute", [](TSaisieValeurs&) {}, 5, Total(7, 6, 15, 14, 18), "", "PM (5)"},
        {"domicile 2,2,2",
         [](TSaisieValeurs& s) {
             // Home points add straight to their line: 2 each turns 15, 14, 18 into 17, 16, 20.
             // Six points in all pass.
             s.Domicile = true;
             s.AvDomicile = {"", "", "2", "2", "2"};
         },
         5, Total(7, 6, 17, 16, 20), "", "PM (5)"},
        {"domicile 7 points",
         [](TSaisieValeurs& s) {
             s.Domicile = true;
             // A total of 3 + 2 + 2 = 7 points is flagged, yet the points are still added, giving
             // DF 18.
             s.AvDomicile = {"", "", "3", "2", "2"};
         },
         5, Total(7, 6, 18, 16, 20), " <Pts domicile en trop>", "PM (5)"},
        {"extérieur : cases domicile ignorées, même illisibles",
         [](TSaisieValeurs& s) {
             // Away, the home boxes are not read, so even "x" neither stops the calculation nor
             // changes a total.
             s.AvDomicile = {"", "", "3", "3", "x"};
         },
         5, Total(7, 6, 15, 14, 18), "", "PM (5)"},
        {"GBjd 3 ajoute 1", [](TSaisieValeurs& s) { s.JeuDur[kGB] = "3"; }, 5, Total(8, 6, 15, 14, 18), "",
         "PM (5)"},
        {"LBjd 3 sans hors-jeu ajoute 1", [](TSaisieValeurs& s) { s.JeuDur[kLB] = "3"; }, 5,
         Total(7, 7, 15, 14, 18), "", "PM (5)"},
        {"LBjd 3 sous hors-jeu : rien",
         [](TSaisieValeurs& s) {
             // Under the offside tactic the LB line counts 0 and its presence is reported, so the
             // hard-play point is lost too.
             s.JeuDur[kLB] = "3";
             s.HorsJeu = true;
         },
         5, Total(7, 0, 15, 14, 18), " <Présence d'un LB - Tactique HJ>", "PM (5)"},
        {"jeu dur 10 points",
         [](TSaisieValeurs& s) {
             // Ten points pass. On GB and LB, 2 points give +1 (7 to 8, 6 to 7), while the other
             // lines add theirs as they are.
             s.JeuDur = {"2", "2", "2", "2", "2"};
         },
         5, Total(8, 7, 17, 16, 20), "", "PM (5)"},
        {"jeu dur 11 points",
         [](TSaisieValeurs& s) {
             // Eleven points are flagged but still counted: MT 14 + 1 = 15, AV 18 + 10 = 28.
             s.JeuDur = {"0", "0", "0", "1", "10"};
         },
         5, Total(7, 6, 15, 15, 28), " <pts JD en trop>", "PM (5)"},
        {"motivation 6 contre 5",
         [](TSaisieValeurs& s) {
             s.Motivation = {"", "", "2", "2", "2"};
         },
         5, Total(7, 6, 17, 16, 20), " <PM supérieur au maximum utilisable>", "PM (5)"},
        {"motivation 6 contre 9",
         [](TSaisieValeurs& s) {
             // With PM 9 the label shows 7, and six points pass.
             s.Motivation = {"", "", "2", "2", "2"};
         },
         9, Total(7, 6, 17, 16, 20), "", "PM (7)"},
        {"motivation 8 contre 30",
         [](TSaisieValeurs& s) {
             // With PM 30 the label still shows 7, and 3 + 3 + 2 = 8 points are flagged.
             s.Motivation = {"", "", "3", "3", "2"};
         },
         30, Total(7, 6, 18, 17, 20), " <PM supérieur au maximum utilisable>", "PM (7)"},
        {"balance DF 10 MT 4 AV 3", balance({"D5", "D5b", "D0"}, {"M3", "M1", "M0"}, {"A2", "A1", "A0"}), 5,
         Total(7, 6, 10, 4, 3), " <Règle de la balance non respectée>", "PM (5)"},
        {"balance DF 9 MT 3 AV 3", balance({"D5", "D4", "D0"}, {"M2", "M1", "M0"}, {"A2", "A1", "A0"}), 5,
         Total(7, 6, 9, 3, 3), "", "PM (5)"},
        {"deux libéros",
         [](TSaisieValeurs& s) {
             // Player 5 becomes L5 at LB. LB is then 6 + 5 = 11, and DF loses D4: 15 - 4 = 11.
             s.Rangees[4] = {"LB", "L5", ""};
         },
         5, Total(7, 11, 11, 14, 18), " <2 LB dans l'équipe>", "PM (5)"},
        {"doublon",
         [](TSaisieValeurs& s) {
             // D5 again in row 4 replaces D4, so DF is 5 + 6 + 5 = 16. The message names the later
             // row, player 5.
             s.Rangees[4] = {"DF", "D5", ""};
         },
         5, Total(7, 6, 16, 14, 18), " <Joueur 5 déjà sélectionné>", "PM (5)"},
        {"positions indéfinies",
         [](TSaisieValeurs& s) {
             // "ZZ" and lowercase "av" are not accepted positions, and those rows leave the
             // totals. AV keeps only A5 from row 10, so one AV is reported.
             s.Rangees[8].Pos = "ZZ";
             s.Rangees[9].Pos = "av";
         },
         5, Total(7, 6, 15, 14, 5),
         " <Position Joueur 9 indéfinie> <Position Joueur 10 indéfinie> <1 AV dans l'équipe>", "PM (5)"},
        {"non GB, non LB",
         [](TSaisieValeurs& s) {
             // A player outside his line loses one point: D6 at GB gives 5, D0 at LB gives -1, and
             // G7 at DF gives 6, so DF stays 15. Only the GB and LB mismatches are reported.
             s.Rangees[0].Nom = "D6";
             s.Rangees[1].Nom = "D0";
             s.Rangees[3].Nom = "G7";
         },
         5, Total(5, -1, 15, 14, 18), " <Joueur 1 non GB> <Joueur 2 non LB>", "PM (5)"},
        {"nom inconnu avec un niveau saisi",
         [](TSaisieValeurs& s) {
             // For an unknown name the typed level is used: AV 7 + 6 + 4 = 17.
             s.Rangees[10] = {"AV", "Martin", "4"};
         },
         5, Total(7, 6, 15, 14, 17), " <Joueur 11 inconnu>", "PM (5)"},
        {"sans tireur de penalty", [](TSaisieValeurs& s) { s.Penalty.clear(); }, 5, Total(7, 6, 15, 14, 18),
         " <Absence de tireur de pénalty>", "PM (5)"},
    };
}

class TableDesCas : public ::testing::TestWithParam<TCasValzone> {};

TEST_P(TableDesCas, TotalErreursEtLegende) {
    const TCasValzone& c = GetParam();
    TSaisieValeurs s = Base();
    c.changer(s);
    const TResultatValeurs r = Calcul(s, c.pm);
    EXPECT_FALSE(r.Arret.has_value()) << r.Arret.value_or("");
    EXPECT_EQ(r.Total, c.total);
    EXPECT_EQ(r.Erreurs, Ansi(c.erreurs));
    EXPECT_EQ(r.Label7, c.label7);
}

INSTANTIATE_TEST_SUITE_P(Valzone, TableDesCas, ::testing::ValuesIn(CasValzone()),
                         [](const ::testing::TestParamInfo<TCasValzone>& info) {
                             return test::NomDeTest(info.param.nom);
                         });

}  // namespace

TEST(Valzone, NiveauxRecalculesDepuisLEquipe) {
    TSaisieValeurs s = Base();
    s.Rangees[5] = {"MT", "D5", "0"};       // un DF au milieu perd un point
    s.Rangees[2] = {"DF", "Fatigue", "0"};  // niveau corrigé de la fatigue
    s.Rangees[3] = {"DF", "L6", "0"};       // un LB en défense perd aussi un point ici
    s.Rangees[1] = {"LB", "L5", "0"};       // position "LB DF" : contient LB
    s.Rangees[6] = {"MT", "Inconnu", "3"};  // inconnu : niveau laissé tel quel
    const TResultatValeurs r = Calcul(s);
    EXPECT_EQ(r.Niveaux[5], "4");
    EXPECT_EQ(r.Niveaux[2], "5");
    EXPECT_EQ(r.Niveaux[3], "5");
    EXPECT_EQ(r.Niveaux[1], "5");
    EXPECT_EQ(r.Niveaux[6], "3");
    // Row 0 was typed "99" by Selection and comes back as the roster level 7.
    EXPECT_EQ(r.Niveaux[0], "7");
    EXPECT_EQ(r.Erreurs, Ansi(" <Joueur 7 inconnu>"));
}

TEST(Valzone, DeuxJoueursDeMemeNomLeDernierDecide) {
    TTabJoueurBSN joueurs = Effectif();
    // The appended G7 is a DF of level 3 and its entry decides. At GB it drops to 2 and is
    // reported as non GB.
    joueurs.push_back(Joueur("G7", "DF", 3));
    const TResultatValeurs r = Calcul(Base(), 5, joueurs);
    EXPECT_EQ(r.Niveaux[0], "2");
    EXPECT_EQ(r.Erreurs, Ansi(" <Joueur 1 non GB>"));
}

TEST(Valzone, AbsentTapeParSonNomSignaleCommeALaVerification) {
    // Un nom tapé ne passe pas par le double-clic qui refuse les absents.
    TTabJoueurBSN joueurs = Effectif();
    for (TJoueurBSN& j : joueurs)
        if (j.Nom == "D6" || j.Nom == "A5") j.Abs = 2;
    const TResultatValeurs r = Calcul(Base(), 5, joueurs);
    EXPECT_EQ(r.Erreurs, Ansi(" <Joueur 4 indisponible> <Joueur 11 indisponible>"));
    // Le niveau est calculé comme pour les autres.
    EXPECT_EQ(r.Niveaux[3], "6");
}

TEST(Valzone, EntierIncorrectArreteLeCalcul) {
    // Un nom tapé à la main sans niveau : les niveaux déjà réécrits restent.
    TSaisieValeurs s = Base();
    s.Rangees[9] = {"AV", "Martin", ""};
    TResultatValeurs r = Calcul(s);
    ASSERT_TRUE(r.Arret.has_value());
    EXPECT_EQ(*r.Arret, Ansi("'' n'est pas une valeur entière correcte"));
    EXPECT_EQ(r.Niveaux[0], "7");
    // Known rows after the bad one are still rewritten, so row 10 gets A5's 5. Martin's empty
    // level stays empty, and the stop leaves the total, errors and label empty.
    EXPECT_EQ(r.Niveaux[10], "5");
    EXPECT_EQ(r.Niveaux[9], "");
    EXPECT_EQ(r.Total, "");
    EXPECT_EQ(r.Erreurs, "");
    EXPECT_FALSE(r.Label7.has_value());

    // Une case de points illisible.
    s = Base();
    // An unreadable hard-play box stops the calculation as well, after the levels have been
    // rewritten.
    s.JeuDur[kMT] = "a";
    r = Calcul(s);
    ASSERT_TRUE(r.Arret.has_value());
    EXPECT_EQ(*r.Arret, Ansi("'a' n'est pas une valeur entière correcte"));
    EXPECT_EQ(r.Niveaux[0], "7");
    EXPECT_FALSE(r.Label7.has_value());
}

TEST(Valzone, SommesSur64Bits) {
    TTabJoueurBSN joueurs = Effectif();
    // Three players of 2000000000 per line sum to 6000000000, above the 32-bit maximum of
    // 2147483647, and the expected totals show no wrap.
    for (const char* nom : {"D5", "D6", "D4", "M6", "M5", "M3", "A7", "A6", "A5"})
        for (auto& j : joueurs)
            if (j.Nom == nom) j.Niveau = 2000000000;
    const TResultatValeurs r = Calcul(Base(), 5, joueurs);
    EXPECT_EQ(r.Total, Total(7, 6, 6000000000LL, 6000000000LL, 6000000000LL));
    EXPECT_EQ(r.Erreurs, "");
}

TEST(Valzone, NiveauAuPlancherHorsPositionNeDebordePas) {
    TTabJoueurBSN joueurs = Effectif();
    // G7 at the 32-bit minimum, moved to DF, loses its point. The level is shown as -2147483649
    // rather than a wrapped value, and the test then expects a stop.
    joueurs[0].Niveau = -2147483647 - 1;  // G7
    TSaisieValeurs s = Base();
    s.Rangees[0].Pos = "DF";
    const TResultatValeurs r = Calcul(s, 5, joueurs);
    EXPECT_EQ(r.Niveaux[0], "-2147483649");
    ASSERT_TRUE(r.Arret.has_value());
}

TEST(Valzone, ErreurDuNiveauArreteLeCalcul) {
    const TNiveauJoueur division = [](const TJoueurBSN& j) -> std::int32_t {
        // The throw for D6 in row 3 becomes the stop message. Row 2 already holds 5, and row 3
        // keeps the 99 typed by Selection.
        if (j.Nom == "D6") throw EDivisionParZero(Ansi("Division par zéro"));
        return j.Niveau;
    };
    TEqBSN equipe;
    const TResultatValeurs r = CalculValeurs(Base(), equipe, Effectif(), division);
    ASSERT_TRUE(r.Arret.has_value());
    EXPECT_EQ(*r.Arret, Ansi("Division par zéro"));
    EXPECT_EQ(r.Niveaux[2], "5");
    EXPECT_EQ(r.Niveaux[3], "99");
}

namespace {

TParametres ParametresDonnees() {
    TParametres p;
    p.RepIni = std::string(KRT_DONNEES) + "/saisie/";
    return p;
}

TSaisieValeurs SelectionCanaris() {
    TSaisieValeurs s;
    s.FichierEquipe = std::string(KRT_DONNEES) + "/saisie/canaris.bsn";
    const TRangees rangees{{"GB", "Durand"}, {"LB", "Petit"},   {"DF", "Moreau"},  {"DF", "Girard"},
                           {"DF", "Roux"},   {"MT", "Bonnet"},  {"MT", "Blanc"},   {"MT", "Garnier"},
                           {"AV", "André"},  {"AV", "Mercier"}, {"AV", "Fontaine"}};
    // Names go through Ansi, as the penalty taker does, so "André" is given in CP1252. Every typed
    // level is empty, so all levels must come from the team file.
    for (std::size_t i = 0; i < rangees.size(); ++i)
        s.Rangees[i] = {rangees[i].first, Ansi(rangees[i].second), ""};
    s.Domicile = true;
    s.AvDomicile = {"0", "0", "2", "2", "2"};
    s.JeuDur = {"2", "0", "1", "1", "1"};
    s.Motivation = {"0", "0", "1", "1", "1"};
    s.Penalty = Ansi("André");
    return s;
}

}  // namespace

TEST(Valzone, EquipeEtFatigueLuesSurLeDisque) {
    const TResultatValeurs r = Valeurs(ParametresDonnees(), SelectionCanaris());
    ASSERT_FALSE(r.Arret.has_value()) << *r.Arret;
    const std::array<std::string, 11> niveaux{"7", "4", "5", "5", "4", "5", "6", "3", "7", "5", "5"};
    EXPECT_EQ(r.Niveaux, niveaux);
    // Traced from the levels: GB 7 + 1 for 2 hard-play points = 8; LB 4; DF 5+5+4 + 2 home + 1
    // hard play + 1 motivation = 18; MT 5+6+3 + 4 = 18; AV 7+5+5 + 4 = 21.
    EXPECT_EQ(r.Total, Total(8, 4, 18, 18, 21));
    EXPECT_EQ(r.Erreurs, "");
    EXPECT_EQ(r.Label7, "PM (5)");
}

TEST(Valzone, FichierEquipeIntrouvable) {
    TSaisieValeurs s = SelectionCanaris();
    s.FichierEquipe += ".absent";
    s.Rangees[0].Niv = "12";
    const TResultatValeurs r = Valeurs(ParametresDonnees(), s);
    ASSERT_TRUE(r.Arret.has_value());
    // A missing team file stops the calculation with no level rewritten. Row 0 keeps its typed 12,
    // FichierArret names the file and no label is set.
    EXPECT_EQ(*r.Arret, "Fichier introuvable");
    EXPECT_EQ(r.FichierArret, s.FichierEquipe);
    EXPECT_EQ(r.Niveaux[0], "12");
    EXPECT_FALSE(r.Label7.has_value());
}
