// Chargement des ordres dans un TEqMatch, tri par ligne et répartition des points.
#include <gtest/gtest.h>

#include <climits>
#include <utility>
#include <vector>

#include "orders/eqmatch.h"
#include "texte/cp1252.h"
#include "texte/erreurs.h"
#include "texte/fichiers.h"

using namespace krt;

namespace {

using TPaire = std::pair<const char*, const char*>;  // nom, position

// Un fichier d'ordres sans ligne de commentaire ; le niveau du joueur n vaut n.
TLignes Fichier(const std::vector<TPaire>& joueurs, const char* tactique = "Tactique=Pas HJ") {
    // Builds the lines in the order the loader reads them: index 2 is Nom_Equipe, 7 the tactic, 8
    // to 11 Av_domicile, Jeu_dur, Motivation and Penalty, then player n's header at 12 + 2(n-1)
    // with its joueur= line right after, so eleven players make 34 lines. The tests patch lines by
    // these indices. The Journée key is split into two adjacent literals because a hex escape
    // takes every following hex digit, and the e would otherwise be swallowed by it.
    TLignes l = {"[GENERAL]",
                 "Nom_Champ=D1",
                 "Nom_Equipe=Les Canaris",
                 "Numero_Equipe=7",
                 "Journ\xE9"
                 "e=12",
                 "[MATCH]",
                 "Terrain=Domicile",
                 tactique,
                 "Av_domicile=6,2,2,2",
                 "Jeu_dur=4,0,0,2,1,1",
                 "Motivation=3,1,1,1",
                 "Penalty=Martin"};
    int n = 0;
    for (const auto& [nom, pos] : joueurs) {
        ++n;
        l.push_back("[Joueur_" + std::to_string(n) + "]");
        // The third field is the level; with the counter as level, a sum of levels shows exactly
        // which file entries were counted.
        l.push_back("joueur=" + std::string(nom) + "," + pos + "," + std::to_string(n));
    }
    return l;
}

// Eleven players already grouped by line (GB, LB, three DF, three MT, three AV); the tests find
// the second and ninth entries here at Joueurs[2] and Joueurs[9] after loading.
const std::vector<TPaire> kOnze = {{"Durand", "GB"}, {"Petit", "LB"},  {"Girard", "DF"},   {"Moreau", "DF"},
                                   {"Bonnet", "DF"}, {"Martin", "MT"}, {"Fournier", "MT"}, {"Lambert", "MT"},
                                   {"Blanc", "AV"},  {"Guerin", "AV"}, {"Mercier", "AV"}};

// Reads entries 1 to 11, so the player array is indexed from 1; each entry reads as name/position,
// which makes the order after sorting easy to compare.
std::vector<std::string> Noms(const TEqMatch& eq) {
    std::vector<std::string> n;
    for (int i = 1; i <= 11; ++i) n.push_back(eq.Equipe.Joueurs[i].Nom + "/" + eq.Equipe.Joueurs[i].Position);
    return n;
}

}  // namespace

// The 300-character team name comes back cut to 255. For Av_domicile=6,2,2,2 and
// Motivation=3,1,1,1 the first number is not stored: the next three fill elements 2 to 4 and
// elements 0 and 1 stay at zero.
TEST(ChargementEq, ChampsDuRecord) {
    TLignes l = Fichier(kOnze);
    l[2] = "Nom_Equipe=" + std::string(300, 'N');
    const TEqMatch eq = ChargementEqLignes(l, "7D1J12.ord");
    EXPECT_EQ(eq.Equipe.Nom, std::string(255, 'N'));
    EXPECT_EQ(eq.HJ, 0);
    EXPECT_EQ(eq.AvDomicile, (std::array<std::int32_t, 5>{0, 0, 2, 2, 2}));
    EXPECT_EQ(eq.JeuDur, (std::array<std::int32_t, 5>{0, 0, 2, 1, 1}));
    EXPECT_EQ(eq.Motivation, (std::array<std::int32_t, 5>{0, 0, 1, 1, 1}));
    EXPECT_EQ(eq.Penalty.Nom, "Martin");
    // Position flags are 0 or 1: a LB player has only LB set, and the goalkeeper has neither LB
    // nor DF.
    const TJoueurBSN& petit = eq.Equipe.Joueurs[2];
    EXPECT_EQ(petit.Nom, "Petit");
    EXPECT_EQ(petit.Niveau, 2);
    EXPECT_EQ(std::make_tuple(petit.LB, petit.DF, petit.MT, petit.AV), std::make_tuple(1, 0, 0, 0));
    EXPECT_EQ(std::make_tuple(eq.Equipe.Joueurs[1].LB, eq.Equipe.Joueurs[1].DF), std::make_tuple(0, 0));
    EXPECT_EQ(eq.Equipe.Joueurs[11].AV, 1);
    // The array has more than eleven entries; entry 12 stays empty because the file lists only
    // eleven players.
    EXPECT_TRUE(eq.Equipe.Joueurs[12].Nom.empty());
}

TEST(ChargementEq, TactiqueEtLignesPrisesASaPlace) {
    // Tactique=HJ sets HJ to 1, against 0 for the default Pas HJ.
    EXPECT_EQ(ChargementEqLignes(Fichier(kOnze, "Tactique=HJ"), "f").HJ, 1);
    // Les quatre lignes après "Tactique=" sont lues à leur place, quelle que soit leur clé ;
    // le "Tactique=" cherché est le premier après le nom.
    TLignes l = Fichier(kOnze);
    // The insert shifts every index by one, so l[9], l[11] and l[12] now hold the Av_domicile,
    // Motivation and Penalty lines, replaced here with other keys.
    l.insert(l.begin(), "Tactique=HJ");
    l[9] = "X=9,1,2,3";
    l[11] = "Motiv=0,0,0,7,99";
    l[12] = "Tireur sans egal";
    const TEqMatch eq = ChargementEqLignes(l, "f");
    EXPECT_EQ(eq.HJ, 0);
    // Only three numbers after the first are taken: 9 is skipped and 1,2,3 fill elements 2 to 4;
    // for Motiv=0,0,0,7,99 the trailing 99 is dropped.
    EXPECT_EQ(eq.AvDomicile, (std::array<std::int32_t, 5>{0, 0, 1, 2, 3}));
    EXPECT_EQ(eq.Motivation, (std::array<std::int32_t, 5>{0, 0, 0, 0, 7}));
    // A line with no '=' gives the whole line as the penalty taker's name.
    EXPECT_EQ(eq.Penalty.Nom, "Tireur sans egal");
}

TEST(ChargementEq, ExempleDuTriAvecLesNoms) {
    // File order gives levels 1 to 11; the expected list pins the exact result of the exchanges,
    // such as Def2 ahead of Def1 and Avant3 ahead of Avant2.
    const TEqMatch eq = ChargementEqLignes(Fichier({{"Avant1", "AV"},
                                                    {"Avant2", "AV"},
                                                    {"Milieu1", "MT"},
                                                    {"Def1", "DF"},
                                                    {"Gardien", "GB"},
                                                    {"Def2", "DF"},
                                                    {"Milieu2", "MT"},
                                                    {"Libero", "LB"},
                                                    {"Def3", "DF"},
                                                    {"Avant3", "AV"},
                                                    {"Milieu3", "MT"}}),
                                           "f");
    // Dans une ligne, l'ordre est celui que laissent les échanges, pas celui du fichier.
    EXPECT_EQ(Noms(eq),
              (std::vector<std::string>{"Gardien/GB", "Libero/LB", "Def2/DF", "Def1/DF", "Def3/DF", "Milieu1/MT",
                                        "Milieu2/MT", "Milieu3/MT", "Avant1/AV", "Avant3/AV", "Avant2/AV"}));
    EXPECT_EQ(eq.Equipe.Joueurs[1].Niveau, 5);  // le niveau suit son joueur
}

TEST(ChargementEq, PositionInconnueRangeeCommeLesAvants) {
    // "XX" a la clé des avants : là où les échanges le laissent, ici après les avants.
    std::vector<TPaire> joueurs = {{"Avant1", "AV"},  {"Inconnu", "XX"}, {"Milieu1", "MT"}, {"Def1", "DF"},
                                   {"Gardien", "GB"}, {"Def2", "DF"},    {"Milieu2", "MT"}, {"Libero", "LB"},
                                   {"Def3", "DF"},    {"Avant3", "AV"},  {"Milieu3", "MT"}};
    TEqMatch eq = ChargementEqLignes(Fichier(joueurs), "f");
    EXPECT_EQ(Noms(eq),
              (std::vector<std::string>{"Gardien/GB", "Libero/LB", "Def2/DF", "Def1/DF", "Def3/DF", "Milieu1/MT",
                                        "Milieu2/MT", "Milieu3/MT", "Avant1/AV", "Avant3/AV", "Inconnu/XX"}));
    TRepartition r = RepartitionPoints(eq);
    // Levels are summed per exact position: GB is Gardien (5), LB is Libero (8), DF is 6+4+9, MT
    // is 3+7+11, AV only Avant1 and Avant3; the unknown player's level 2 is in no sum.
    EXPECT_EQ(r.SsTotal, (std::array<std::int64_t, 5>{5, 8, 6 + 4 + 9, 3 + 7 + 11, 1 + 10}));
    // Premier du fichier, il reste parmi les avants.
    std::swap(joueurs[0], joueurs[1]);
    eq = ChargementEqLignes(Fichier(joueurs), "f");
    EXPECT_EQ(Noms(eq)[8], "Inconnu/XX");
    EXPECT_EQ(Noms(eq)[10], "Avant1/AV");
    r = RepartitionPoints(eq);
    // After the swap the unknown player has level 1 and Avant1 level 2, so the AV sum is 2 + 10
    // and the unknown position still adds nothing.
    EXPECT_EQ(r.SsTotal[kAV], 2 + 10);
}

TEST(ChargementEq, NiveauNonEntier) {
    // A non-numeric, a missing and an empty third field each raise EConversion.
    for (const char* ligne : {"joueur=Blanc,AV,sept", "joueur=Blanc,AV", "joueur=Blanc,AV,"}) {
        TLignes l = Fichier(kOnze);
        // Index 29 is the joueur= line of player 9 (13 + 2 × 8).
        l[12 + 2 * 8 + 1] = ligne;
        EXPECT_THROW(ChargementEqLignes(l, "f"), EConversion) << ligne;
    }
    TLignes l = Fichier(kOnze);
    l[12 + 2 * 8 + 1] = "joueur=Blanc,AV,7,8";  // le champ 3 s'arrête à la virgule suivante
    EXPECT_EQ(ChargementEqLignes(l, "f").Equipe.Joueurs[9].Niveau, 7);
    l[12 + 2 * 8 + 1] = "joueur=Blanc,AV,sept";
    // Catches the same conversion failure to check that the message quotes the bad field.
    try {
        ChargementEqLignes(l, "f");
    } catch (const EConversion& e) {
        EXPECT_EQ(std::string(e.what()), Ansi("'sept' n'est pas une valeur entière correcte"));
    }
    l = Fichier(kOnze);
    // Jeu_dur needs six numbers; with five, the read fails as a conversion error, not as a format
    // error.
    l[9] = "Jeu_dur=4,0,0,2,1";  // un champ manque
    EXPECT_THROW(ChargementEqLignes(l, "f"), EConversion);
}

TEST(ChargementEq, FichierTronqueOuCleAbsenteDitCeQuiManque) {
    const TLignes complet = Fichier(kOnze);
    struct Cas {
        std::size_t lignes;
        const char* manque;
    };
    // Each case keeps the first c.lignes lines: 0 or 2 lines stop before Nom_Equipe at index 2, 12
    // stops right after Penalty, and 21 keeps player 5's header (index 20) but not its joueur=
    // line.
    const Cas cas[] = {{0, "la ligne \"Nom_Equipe=\""},
                       {2, "la ligne \"Nom_Equipe=\""},
                       {7, "la ligne \"Tactique=\""},
                       {8, "la ligne \"Av_domicile=\""},
                       {10, "la ligne \"Motivation=\""},
                       {11, "la ligne \"Penalty=\""},
                       {12, "l'en-tête du joueur 1"},
                       {21, "la ligne \"joueur=\" du joueur 5"},
                       {33, "la ligne \"joueur=\" du joueur 11"}};
    for (const auto& c : cas) {
        const TLignes l(complet.begin(), complet.begin() + static_cast<std::ptrdiff_t>(c.lignes));
        try {
            ChargementEqLignes(l, "/d/7D1J12.ord");
            ADD_FAILURE() << c.lignes;
        } catch (const EFormat& e) {
            // The message names the file path exactly as passed in, then what is missing.
            EXPECT_EQ(std::string(e.what()),
                      Ansi("Fichier ordres incomplet : /d/7D1J12.ord - il manque ") + Ansi(c.manque));
        }
    }
    // Chaque coupe avant la dernière ligne, et chaque clé retirée, finit par une erreur.
    for (std::size_t n = 0; n < complet.size(); ++n) {
        // Any prefix shorter than the full 34 lines fails with EFormat specifically, not with some
        // other exception type.
        EXPECT_THROW(
            ChargementEqLignes(TLignes(complet.begin(), complet.begin() + static_cast<std::ptrdiff_t>(n)), "f"),
            EFormat)
            << n;
    }
    // Index 2 is the Nom_Equipe line, index 7 the tactic line.
    for (std::size_t cle : {2u, 7u}) {
        TLignes l = complet;
        l.erase(l.begin() + static_cast<std::ptrdiff_t>(cle));
        EXPECT_THROW(ChargementEqLignes(l, "f"), EFormat) << cle;
    }
}

TEST(ChargementEq, OctetsQuelconquesNeFontQueDesErreursPropres) {
    std::string octets = JoindreLignes(Fichier(kOnze));
    // Fixed seed: the same 2000 damaged files are produced on every run, so a failure can be
    // reproduced.
    unsigned graine = 12345;
    for (int essai = 0; essai < 2000; ++essai) {
        std::string abime = octets;
        for (int k = 0; k < 4; ++k) {
            // Each step changes one byte: the bits from 8 upward pick the position and the top
            // byte gives the new value; four changes are made per trial.
            graine = graine * 1103515245u + 12345u;
            abime[(graine >> 8) % abime.size()] = static_cast<char>(graine >> 24);
        }
        try {
            const TEqMatch eq = ChargementEqLignes(DecouperLignes(abime), "f");
            // Whether the load succeeds or throws an EKrt error, the team name never exceeds 255
            // bytes; any other exception escapes the catch and fails the test.
            EXPECT_LE(eq.Equipe.Nom.size(), 255u);
        } catch (const EKrt&) {}
    }
}

TEST(ChargementEq, FichierAbsent) { EXPECT_THROW(ChargementEq("/inexistant/7D1J12.ord"), EFichierIntrouvable); }

TEST(TriParLigne, ClesDesPositionsEtEntreesVides) {
    TEqKRX eq;
    // Nine positions go into entries 2 to 10; the lowercase gb is not treated as GB.
    const char* positions[] = {"", "AV", "DF MT", "XX", "GB LB", "GB", "MT AV", "LB DF", "gb"};
    for (int i = 0; i < 9; ++i) {
        eq.Joueurs[i + 2].Position = positions[i];  // l'entrée 1 reste vide
        eq.Joueurs[i + 2].Nom = "J" + std::to_string(i);
    }
    // Entry 20 still holds GB after the sort, which shows that entry lies outside the sorted
    // range.
    eq.Joueurs[20].Position = "GB";  // jamais touchée
    TriParLigne(eq);
    std::vector<std::string> obtenu;
    // GB LB lands in the LB group because it is not exactly GB; LB DF also goes to LB, DF MT to DF
    // and MT AV to MT, while XX and gb fall with the rest and empty entries go last.
    for (int i = 1; i <= 20; ++i) obtenu.push_back(eq.Joueurs[i].Position);
    // GB exact, puis LB contenu, DF contenu, MT contenu, le reste, les vides.
    EXPECT_EQ(obtenu,
              (std::vector<std::string>{"GB", "GB LB", "LB DF", "DF MT", "MT AV", "AV", "XX", "gb", "", "",
                                        "",   "",      "",      "",      "",      "",   "",   "",   "", "GB"}));
}

TEST(RepartitionPoints, JeuDurPourMoitieAuxGardienEtLibero) {
    TEqMatch eq;
    // gb at level 50 matches no position, so it is in no sum.
    const std::pair<const char*, std::int32_t> joueurs[] = {{"GB", 7}, {"LB", 5}, {"DF", 4}, {"DF", 6},
                                                            {"MT", 3}, {"AV", 2}, {"gb", 50}};
    int n = 1;
    for (const auto& [pos, niv] : joueurs) {
        eq.Equipe.Joueurs[n].Position = pos;
        eq.Equipe.Joueurs[n++].Niveau = niv;
    }
    eq.JeuDur = {3, 3, 1, 1, 1};
    eq.AvDomicile = {0, 0, 2, 0, 1};
    eq.Motivation = {0, 0, 1, 2, 0};
    TRepartition r = RepartitionPoints(eq);
    // SsTotal sums levels per position, so DF is 4 + 6.
    EXPECT_EQ(r.SsTotal, (std::array<std::int64_t, 5>{7, 5, 10, 3, 2}));
    // Total adds JeuDur, AvDomicile and Motivation to SsTotal, with JeuDur halved for GB and LB:
    // GB 7 + 3/2 = 8, LB 5 + 1 = 6, DF 10 + 1 + 2 + 1 = 14, MT 3 + 1 + 0 + 2 = 6, AV 2 + 1 + 1 + 0
    // = 4.
    EXPECT_EQ(r.Total, (std::array<std::int64_t, 5>{8, 6, 14, 6, 4}));
    eq.JeuDur = {-3, -1, 0, 0, 0};  // division tronquée vers zéro
    r = RepartitionPoints(eq);
    // GB gives 7 + (−3/2 = −1) = 6, and LB gives 5 + (−1/2 = 0) = 5.
    EXPECT_EQ(r.Total[kGB], 6);
    EXPECT_EQ(r.Total[kLB], 5);
}

TEST(RepartitionPoints, SommesSur64Bits) {
    TEqMatch eq;
    for (int n = 1; n <= 11; ++n) {
        eq.Equipe.Joueurs[n].Position = "DF";
        eq.Equipe.Joueurs[n].Niveau = INT32_MAX;
    }
    eq.JeuDur[kDF] = eq.AvDomicile[kDF] = eq.Motivation[kDF] = INT32_MAX;
    const TRepartition r = RepartitionPoints(eq);
    // Eleven INT32_MAX levels would overflow a 32-bit sum; the 64-bit sums hold them exactly, and
    // the three DF bonuses, not halved for DF, bring the total to 14 × INT32_MAX.
    EXPECT_EQ(r.SsTotal[kDF], 11LL * INT32_MAX);
    EXPECT_EQ(r.Total[kDF], 14LL * INT32_MAX);
}
