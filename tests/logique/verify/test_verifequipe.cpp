/*
 * Checks the team verification VerifEquipe in memory, without files. The first part shows that
 * each of the eighteen error codes has its message and that AjoutErreur appends it after earlier
 * text and sets the flag to false. A parameterised table then edits a correct team from
 * EquipeCorrecte and compares the whole report, covering bonus limits, line counts, the balance
 * rule and 64-bit sums. Two last tests cover the reset of Selectionne marks and players sharing a
 * name. Reports are compared in UTF-8 after conversion from Windows-1252.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "logique/verify/outils_verif.h"
#include "regles/messages.h"
#include "verify/verifequipe.h"

namespace krt {
namespace {

using test_verif::EquipeCorrecte;
using test_verif::Joueur;
using test_verif::TCasEquipe;

// Takes the case by value, so marks VerifEquipe writes into Joueurs stay in this copy.
std::string Rapport(TCasEquipe c) { return Cp1252VersUtf8(VerifEquipe(c.Ordres, c.Entete, c.Joueurs).Texte()); }

TEST(CodeErreur, LesDixHuitMessages) {
    const char* attendus[] = {" <PM supérieur au maximum utilisable>",
                              " <Pts bonus trop élevés>",
                              " <Joueur 4 déjà sélectionné>",
                              " <Joueur 4 indisponible>",
                              " <Règle de la balance non respectée>",
                              " <Position Joueur 4 indéfinie>",
                              " <Joueur 4 inconnu>",
                              " <Joueur 4 non GB>",
                              " <Joueur 4 non LB>",
                              " <Présence d'un LB - Tactique HJ>",
                              " <4 GB dans l'équipe>",
                              " <4 LB dans l'équipe>",
                              " <4 DF dans l'équipe>",
                              " <4 MT dans l'équipe>",
                              " <4 AV dans l'équipe>",
                              " <Absence de tireur de pénalty>",
                              " <pts JD en trop>",
                              " <Pts domicile en trop>"};
    // The starting text shows that messages are appended, never substituted, and ok must turn
    // false from the first code on.
    std::string erreurs = "avant";
    bool ok = true;
    std::string attendu = "avant";
    for (int code = 1; code <= 18; ++code) {
        EXPECT_EQ(Cp1252VersUtf8(MessageErreur(static_cast<CodeErreur>(code), 4)), attendus[code - 1]) << code;
        AjoutErreur(erreurs, ok, 4, static_cast<CodeErreur>(code));
        attendu += attendus[code - 1];
        EXPECT_FALSE(ok);
    }
    EXPECT_EQ(Cp1252VersUtf8(erreurs), attendu);
}

struct TCas {
    const char* nom;
    std::function<void(TCasEquipe&)> changer;
    const char* attendu;  // UTF-8
};

// Each array holds one entry per line of the team, five in all.
void Points(TCasEquipe& c, std::array<int, 5> dom, std::array<int, 5> pm, std::array<int, 5> jd) {
    c.Ordres.AvDomicile = dom;
    c.Ordres.Motivation = pm;
    c.Ordres.JeuDur = jd;
}

const TCas kCas[] = {
    {"OrdresCorrects", [](TCasEquipe&) {}, "Equipe correcte"},
    {"ExempleDuRapport",
     [](TCasEquipe& c) {
         // Place 4 becomes unknown and places 9 and 10 become midfielders. Only one forward is
         // left and the balance fails, giving three messages in this order.
         c.Place(4).Nom = "Personne";
         c.Ordonner(9, "M4", "MT");
         c.Ordonner(10, "M5", "MT");
         c.Joueurs.push_back(Joueur("M4", "MT"));
         c.Joueurs.push_back(Joueur("M5", "MT"));
     },
     "Erreurs présentes <Joueur 4 inconnu> <1 AV dans l'équipe> <Règle de la balance non respectée>"},
    {"LimitesExactesPassent",
     [](TCasEquipe& c) {
         // Sums of 6 at home, 7 motivation and 10 hard play are accepted. One more, as in the next
         // cases, exceeds the limit.
         Points(c, {0, 0, 2, 2, 2}, {0, 0, 3, 2, 2}, {2, 2, 2, 2, 2});
     },
     "Equipe correcte"},
    {"DomicileSeptSeul",
     [](TCasEquipe& c) {
         Points(c, {0, 0, 3, 2, 2}, {}, {});
     },
     "Erreurs présentes <Pts bonus trop élevés>"},
    {"DomicileSeptEtJeuDurOnzeUneFois",
     [](TCasEquipe& c) {
         // Two exceeded limits still give a single bonus message.
         Points(c, {0, 0, 3, 2, 2}, {}, {3, 2, 2, 2, 2});
     },
     "Erreurs présentes <Pts bonus trop élevés>"},
    {"MotivationCinqPourQuatre",
     [](TCasEquipe& c) {
         // Five motivation points against the team's 4 give the PM message rather than the bonus
         // one.
         c.Entete.PointsMotivation = 4;
         Points(c, {}, {0, 0, 2, 2, 1}, {});
     },
     "Erreurs présentes <PM supérieur au maximum utilisable>"},
    {"MotivationHuit",
     [](TCasEquipe& c) {
         // Eight motivation points exceed the bonus limit even when the team holds more.
         Points(c, {}, {0, 0, 3, 3, 2}, {});
     },
     "Erreurs présentes <Pts bonus trop élevés>"},
    {"SansTireur", [](TCasEquipe& c) { c.Ordres.Penalty.Nom.clear(); },
     "Erreurs présentes <Absence de tireur de pénalty>"},
    {"JoueurOrdonneDeuxFois", [](TCasEquipe& c) { c.Place(4).Nom = "D2"; },
     "Erreurs présentes <Joueur 4 déjà sélectionné>"},
    {"AbsentCompteDansSaLigne",
     [](TCasEquipe& c) {
         c.Joueurs[1].Abs = 1;  // D1, seul défenseur avec D2 une fois D3 et D4 passés au milieu
         c.Place(4).Position = "MT";
         c.Place(5).Position = "MT";
     },
     "Erreurs présentes <Joueur 2 indisponible>"},
    {"LiberoEtHJ",
     [](TCasEquipe& c) {
         // A player listed "LB DF" is accepted at LB, and the HJ tactic alone causes the error.
         c.Joueurs.push_back(Joueur("L", "LB DF"));
         c.Ordonner(2, "L", "LB");
         c.Ordres.HJ = 1;
     },
     "Erreurs présentes <Présence d'un LB - Tactique HJ>"},
    {"LiberoSansHJ",
     [](TCasEquipe& c) {
         c.Joueurs.push_back(Joueur("L", "LB"));
         c.Ordonner(2, "L", "LB");
     },
     "Equipe correcte"},
    {"DeuxLiberosEtHJ",
     [](TCasEquipe& c) {
         // With two liberos and HJ, the HJ message appears once per libero before the count
         // message.
         c.Joueurs.push_back(Joueur("L1", "LB"));
         c.Joueurs.push_back(Joueur("L2", "LB"));
         c.Ordonner(2, "L1", "LB");
         c.Ordonner(3, "L2", "LB");
         c.Ordres.HJ = 1;
     },
     "Erreurs présentes <Présence d'un LB - Tactique HJ> <Présence d'un LB - Tactique HJ> <2 LB dans l'équipe>"},
    {"LiberoNonLB", [](TCasEquipe& c) { c.Place(2).Position = "LB"; }, "Erreurs présentes <Joueur 2 non LB>"},
    {"GardienQuiNEstQueDefenseur",
     [](TCasEquipe& c) {
         // A mere defender at GB is rejected, and then no goalkeeper is counted.
         c.Joueurs.push_back(Joueur("D5", "DF"));
         c.Ordonner(1, "D5", "GB");
     },
     "Erreurs présentes <Joueur 1 non GB> <0 GB dans l'équipe>"},
    {"DeuxGardiens",
     [](TCasEquipe& c) {
         c.Joueurs.push_back(Joueur("G2", "DF GB"));
         c.Ordonner(2, "G2", "GB");
     },
     "Erreurs présentes <2 GB dans l'équipe>"},
    {"PositionsEnMinusculesOuDoubles",
     [](TCasEquipe& c) {
         // Positions are matched case-sensitively and must be a single code.
         c.Place(2).Position = "df";
         c.Place(11).Position = "AV MT";
     },
     "Erreurs présentes <Position Joueur 2 indéfinie> <Position Joueur 11 indéfinie>"},
    {"PlaceVide", [](TCasEquipe& c) { c.Place(5) = TJoueurBSN{}; }, "Erreurs présentes <Joueur 5 inconnu>"},
    {"PlaceVideEtJoueurSansNom",
     [](TCasEquipe& c) {
         // The empty place matches the nameless squad player, so place 5 reports an undefined
         // position instead of an unknown player.
         c.Place(5) = TJoueurBSN{};
         c.Joueurs.push_back(TJoueurBSN{});
     },
     "Erreurs présentes <Position Joueur 5 indéfinie>"},
    {"LignesManquantes",
     [](TCasEquipe& c) {
         for (int s = 2; s <= 11; ++s) c.Place(s).Position = "MT";
         c.Ordres.JeuDur = {2, 2, 2, 2, 2};
     },
     "Erreurs présentes <0 DF dans l'équipe> <0 AV dans l'équipe> <Règle de la balance non respectée>"},
    {"BalanceTrenteDixDixPasse",
     [](TCasEquipe& c) {
         // Index 0 is unused, and indices run by place. Places 2 to 5 sum to 30, places 6 to 8 and
         // 9 to 11 sum to 10 each, and the team passes. The next case raises the first group to 31
         // and fails.
         const int niveaux[] = {0, 0, 8, 8, 7, 7, 4, 3, 3, 4, 3, 3};
         for (int s = 1; s <= 11; ++s) c.Place(s).Niveau = niveaux[s];
     },
     "Equipe correcte"},
    {"BalanceTrenteEtUnDixDixEchoue",
     [](TCasEquipe& c) {
         const int niveaux[] = {0, 0, 8, 8, 8, 7, 4, 3, 3, 4, 3, 3};
         for (int s = 1; s <= 11; ++s) c.Place(s).Niveau = niveaux[s];
     },
     "Erreurs présentes <Règle de la balance non respectée>"},
    {"PointsDeLigneDansLaBalance",
     [](TCasEquipe& c) {
         // 28 + 1 + 1 + 1 = 31 contre 10 : chaque sorte de points compte dans la ligne
         const int niveaux[] = {0, 0, 8, 8, 6, 6, 4, 3, 3, 4, 3, 3};
         for (int s = 1; s <= 11; ++s) c.Place(s).Niveau = niveaux[s];
         Points(c, {0, 0, 1, 0, 0}, {0, 0, 1, 0, 0}, {0, 0, 1, 0, 0});
     },
     "Erreurs présentes <Règle de la balance non respectée>"},
    {"JeuDurGBEtLBHorsDesLignes",
     [](TCasEquipe& c) {
         const int niveaux[] = {0, 0, 8, 8, 7, 7, 4, 3, 3, 4, 3, 3};
         for (int s = 1; s <= 11; ++s) c.Place(s).Niveau = niveaux[s];
         // Hard-play points on the first two lines do not enter the balance sums, so the passing
         // 30/10/10 split stays correct.
         Points(c, {}, {}, {5, 5, 0, 0, 0});
     },
     "Equipe correcte"},
    {"GrandesSommesSur64Bits",
     [](TCasEquipe& c) {
         // The four levels sum to 3,000,000,000 and each group of three to 1,000,000,000. The
         // first sum exceeds the 32-bit range, so the balance needs 64-bit sums. The next case
         // adds one to break the ratio.
         const int niveaux[] = {0,         0,         750000000, 750000000, 750000000, 750000000,
                                333333334, 333333333, 333333333, 333333334, 333333333, 333333333};
         for (int s = 1; s <= 11; ++s) c.Place(s).Niveau = niveaux[s];
     },
     "Equipe correcte"},
    {"GrandesSommesDeseq",
     [](TCasEquipe& c) {
         const int niveaux[] = {0,         0,         750000000, 750000000, 750000000, 750000001,
                                333333334, 333333333, 333333333, 333333334, 333333333, 333333333};
         for (int s = 1; s <= 11; ++s) c.Place(s).Niveau = niveaux[s];
     },
     "Erreurs présentes <Règle de la balance non respectée>"},
    {"PointsEnormesNeRepassentPasSousLaLimite",
     [](TCasEquipe& c) {
         const int m = std::numeric_limits<std::int32_t>::max();
         // m + m + 2 is 2^32, which wraps to zero on 32 bits, yet the bonus limit must still be
         // reported as exceeded.
         Points(c, {}, {}, {m, m, 0, 0, 2});  // 2^32 : zéro sur 32 bits
     },
     "Erreurs présentes <Pts bonus trop élevés>"},
};

class Regles : public ::testing::TestWithParam<TCas> {};

TEST_P(Regles, Rapport) {
    TCasEquipe c = EquipeCorrecte();
    GetParam().changer(c);
    EXPECT_EQ(Rapport(c), GetParam().attendu);
}

INSTANTIATE_TEST_SUITE_P(VerifEquipe, Regles, ::testing::ValuesIn(kCas),
                         [](const auto& info) { return std::string(info.param.nom); });

// The marks are recomputed from the order. Every ordered player ends with 1, and the reservist,
// who is not in the order, is reset to 0.
TEST(VerifEquipe, MarquesRefaitesPourLesJoueursNommes) {
    TCasEquipe c = EquipeCorrecte();
    c.Joueurs.push_back(Joueur("Reserviste", "DF"));
    for (auto& j : c.Joueurs) j.Selectionne = 1;  // restes d'un chargement
    const TRapport r = VerifEquipe(c.Ordres, c.Entete, c.Joueurs);
    EXPECT_TRUE(r.Ok);
    EXPECT_TRUE(r.Erreurs.empty());
    for (std::size_t i = 0; i + 1 < c.Joueurs.size(); ++i) EXPECT_EQ(c.Joueurs[i].Selectionne, 1);
    EXPECT_EQ(c.Joueurs.back().Selectionne, 0);
}

TEST(VerifEquipe, HomonymesComptentDeuxFois) {
    // Deux joueurs de l'équipe portent le nom ordonné : chacun compte dans la ligne.
    TCasEquipe c = EquipeCorrecte();
    // The second A1 is built with the fourth Joueur argument set. The report then flags place 9 as
    // unavailable even though the first A1 is fine.
    c.Joueurs.push_back(Joueur("A1", "AV", 9, 1));
    EXPECT_EQ(Rapport(c), "Erreurs présentes <Joueur 9 indisponible>");
}

}  // namespace
}  // namespace krt
