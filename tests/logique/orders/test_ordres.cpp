// Écriture du fichier d'ordres et sa relecture par la fenêtre de saisie.
#include <gtest/gtest.h>

#include <filesystem>

#include "orders/eqmatch.h"
#include "orders/ordres.h"
#include "texte/cp1252.h"
#include "texte/erreurs.h"
#include "texte/fichiers.h"

using namespace krt;

namespace {

// Parameters for championship D1, journey type J and number 12; with team number 7 they give the
// file name 7D1J12.ord checked below.
TParametres ParamsD1J12() {
    TParametres p;
    p.Championnat = "D1";
    p.TypeJournee = "J";
    p.NumJournee = "12";
    return p;
}

// Team 7 orders whose written form is exactly kFichierCanaris; player 8 has the level "-1" and
// player 10's name goes through Ansi so it matches the escaped bytes of Joueur_10.
TOrdres OrdresCanaris() {
    TOrdres o;
    o.NomEquipe = "Les Canaris";
    o.NumeroEquipe = "7";
    o.Terrain = kDomicile;
    o.Style = kSansHorsJeu;
    // Each group is written with its sum in front: 2+2+2 gives "Av_domicile=6,2,2,2", 0+0+2+1+1
    // gives "Jeu_dur=4,..." and 1+1+1 gives "Motivation=3,...".
    o.Domicile = {"2", "2", "2"};
    o.JeuDur = {"0", "0", "2", "1", "1"};
    o.Motivation = {"1", "1", "1"};
    o.Penalty = "Martin";
    o.Joueurs = {{{"Durand", "GB", "7"},
                  {"Petit", "LB", "5"},
                  {"Girard", "DF", "6"},
                  {"Moreau", "DF", "5"},
                  {"Bonnet", "DF", "5"},
                  {"Martin", "MT", "7"},
                  {"Fournier", "MT", "6"},
                  {"Lambert", "MT", "-1"},
                  {"Blanc", "AV", "7"},
                  {Ansi("Guérin"), "AV", "6"},
                  {"Mercier", "AV", "6"}}};
    return o;
}

// Expected file of 35 CRLF-ended lines: 1 comment line, [GENERAL] with its 4 keys, [MATCH] with
// its 6 keys, then a header and a "joueur=" line for each of the 11 players. The indexes used
// below follow from this: 7 is Terrain, 8 Tactique, 9 Av_domicile, 10 Jeu_dur and 11 Motivation.
const char* const kFichierCanaris =
    "#Fichier cr\xE9\xE9 via KRT-Arbitre - Version 3.1\r\n"
    "[GENERAL]\r\n"
    "Nom_Champ=D1\r\n"
    "Nom_Equipe=Les Canaris\r\n"
    "Numero_Equipe=7\r\n"
    "Journ\xE9"
    "e=12\r\n"
    "[MATCH]\r\n"
    "Terrain=Domicile\r\n"
    "Tactique=Pas HJ\r\n"
    "Av_domicile=6,2,2,2\r\n"
    "Jeu_dur=4,0,0,2,1,1\r\n"
    "Motivation=3,1,1,1\r\n"
    "Penalty=Martin\r\n"
    "[Joueur_1]\r\njoueur=Durand,GB,7\r\n"
    "[Joueur_2]\r\njoueur=Petit,LB,5\r\n"
    "[Joueur_3]\r\njoueur=Girard,DF,6\r\n"
    "[Joueur_4]\r\njoueur=Moreau,DF,5\r\n"
    "[Joueur_5]\r\njoueur=Bonnet,DF,5\r\n"
    "[Joueur_6]\r\njoueur=Martin,MT,7\r\n"
    "[Joueur_7]\r\njoueur=Fournier,MT,6\r\n"
    "[Joueur_8]\r\njoueur=Lambert,MT,-1\r\n"
    "[Joueur_9]\r\njoueur=Blanc,AV,7\r\n"
    "[Joueur_10]\r\njoueur=Gu\xE9rin,AV,6\r\n"
    "[Joueur_11]\r\njoueur=Mercier,AV,6\r\n";

// Each test gets its own folder under the system temp directory, named from the run's random seed
// and the test name; remove_all before create_directories clears anything an interrupted run left
// there.
class FichierOrdres : public ::testing::Test {
protected:
    void SetUp() override {
        dossier_ = std::filesystem::temp_directory_path() /
                   ("krt_ordres_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dossier_);
        std::filesystem::create_directories(dossier_);
    }
    void TearDown() override { std::filesystem::remove_all(dossier_); }
    std::string Chemin(const std::string& nom) const { return (dossier_ / nom).string(); }
    std::filesystem::path dossier_;
};

// Rebâtit des ordres depuis une relecture, comme la fenêtre le ferait avant de sauver.
TOrdres OrdresRelus(const TOrdresRelus& r, const std::string& nom, const std::string& numero) {
    TOrdres o;
    o.NomEquipe = nom;
    o.NumeroEquipe = numero;
    // -1 stands for "no choice": LignesOrdres writes an empty Terrain= or Tactique= line for it
    // and sets the warning, as ChoixSansValeur shows.
    o.Terrain = r.Terrain.value_or(-1);
    o.Style = r.Style.value_or(-1);
    if (r.Domicile) o.Domicile = *r.Domicile;
    if (r.JeuDur) o.JeuDur = *r.JeuDur;
    if (r.Motivation) o.Motivation = *r.Motivation;
    o.Penalty = r.Penalty.value_or("");
    // A player missing from the read-back keeps TOrdres' default entry and does not stop the
    // rebuild.
    for (std::size_t i = 0; i < 11; ++i)
        if (r.Joueurs[i]) o.Joueurs[i] = *r.Joueurs[i];
    return o;
}

}  // namespace

TEST(EcritureOrdres, ExempleOctetPourOctet) {
    const TFichierOrdres f = LignesOrdres(OrdresCanaris(), ParamsD1J12());
    // An empty Avertissement means every choice had a value.
    EXPECT_EQ(f.Lignes.size(), 35u);
    EXPECT_EQ(JoindreLignes(f.Lignes), kFichierCanaris);
    EXPECT_TRUE(f.Avertissement.empty());
}

TEST_F(FichierOrdres, FichierEcritSousLeNomDeDonneNom) {
    const TParametres p = ParamsD1J12();
    // DonneNom joins the team number, championship, journey type and number, then ".ord".
    const std::string chemin = Chemin(DonneNom(p, "7"));
    EXPECT_EQ(std::filesystem::path(chemin).filename(), "7D1J12.ord");
    // An empty return means the file was written with no warning.
    EXPECT_EQ(EcrireOrdres(chemin, OrdresCanaris(), p), "");
    EXPECT_EQ(LireFichier(chemin), kFichierCanaris);
}

TEST(EcritureOrdres, TotauxSommesEntieresSur64Bits) {
    TOrdres o = OrdresCanaris();
    o.Terrain = kExterieur;
    o.Style = kHorsJeu;
    o.Domicile = {"0", "0", "0"};
    // Five times 2147483647 is 10737418235, which does not fit in 32 bits, so the total line shows
    // that the sum is kept in 64 bits.
    o.JeuDur = {"2147483647", "2147483647", "2147483647", "2147483647", "2147483647"};
    // The total 9 = 3 + 10 + (-4): the leading space is accepted and "$A" counts as ten, while the
    // fields are copied as entered.
    o.Motivation = {" 3", "$A", "-4"};  // écrits tels que saisis, additionnés comme entiers
    const TLignes l = LignesOrdres(o, ParamsD1J12()).Lignes;
    EXPECT_EQ(l[7], "Terrain=Exterieur");
    EXPECT_EQ(l[8], "Tactique=HJ");
    EXPECT_EQ(l[9], "Av_domicile=0,0,0,0");
    EXPECT_EQ(l[10], "Jeu_dur=10737418235,2147483647,2147483647,2147483647,2147483647,2147483647");
    EXPECT_EQ(l[11], "Motivation=9, 3,$A,-4");
}

TEST(EcritureOrdres, ChoixSansValeurDonneLAvertissementEtLEcritureContinue) {
    struct Cas {
        int terrain, style;
        const char* ligneTerrain;
        const char* ligneTactique;
    };
    // Values out of range (terrain 5, style 2) behave like -1: the value is empty and the warning
    // is set, yet all 35 lines are still produced.
    const Cas cas[] = {{-1, kHorsJeu, "Terrain=", "Tactique=HJ"},
                       {kExterieur, 2, "Terrain=Exterieur", "Tactique="},
                       {5, -1, "Terrain=", "Tactique="}};
    for (const auto& c : cas) {
        TOrdres o = OrdresCanaris();
        o.Terrain = c.terrain;
        o.Style = c.style;
        const TFichierOrdres f = LignesOrdres(o, ParamsD1J12());
        EXPECT_EQ(f.Avertissement, "Erreurs dans le fichier ordres!");
        ASSERT_EQ(f.Lignes.size(), 35u);
        EXPECT_EQ(f.Lignes[7], c.ligneTerrain);
        EXPECT_EQ(f.Lignes[8], c.ligneTactique);
    }
}

TEST_F(FichierOrdres, AvertissementRenduApresEcriture) {
    TOrdres o = OrdresCanaris();
    o.Style = -1;
    const std::string chemin = Chemin("7D1J12.ord");
    // The warning is returned after writing, so the file on disk still holds all 35 lines.
    EXPECT_EQ(EcrireOrdres(chemin, o, ParamsD1J12()), "Erreurs dans le fichier ordres!");
    EXPECT_EQ(DecouperLignes(LireFichier(chemin)).size(), 35u);
}

TEST_F(FichierOrdres, EntreeInvalideNeTouchePasAuFichierExistant) {
    const std::string chemin = Chemin("7D1J12.ord");
    EcrireOrdres(chemin, OrdresCanaris(), ParamsD1J12());
    TOrdres points = OrdresCanaris();
    // A field that is not an integer makes the total fail, and EcrireOrdres throws EConversion.
    points.JeuDur[4] = "1x";
    try {
        EcrireOrdres(chemin, points, ParamsD1J12());
        ADD_FAILURE() << "conversion attendue";
    } catch (const EConversion& e) {
        EXPECT_EQ(std::string(e.what()), Ansi("'1x' n'est pas une valeur entière correcte"));
    }
    TOrdres multiligne = OrdresCanaris();
    // A CR or LF inside a name or in the penalty taker would add lines, such as a twelfth player
    // header, so EFormat is thrown.
    multiligne.Joueurs[3].Nom = "Moreau\r\n[Joueur_12]";
    EXPECT_THROW(EcrireOrdres(chemin, multiligne, ParamsD1J12()), EFormat);
    multiligne = OrdresCanaris();
    multiligne.Penalty = "Mar\ntin";
    EXPECT_THROW(EcrireOrdres(chemin, multiligne, ParamsD1J12()), EFormat);
    // After the three failed writes, the first file is unchanged byte for byte and is the only
    // entry in the folder, so no partial file is left.
    EXPECT_EQ(LireFichier(chemin), kFichierCanaris);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dossier_), {}), 1);
}

TEST(RelectureOrdres, RelireEtResauverRendLesMemesLignes) {
    const TLignes ecrites = LignesOrdres(OrdresCanaris(), ParamsD1J12()).Lignes;
    // Round trip: lines written, read back, rebuilt through OrdresRelus and written again must
    // come out identical; the team name and number come from outside the read-back.
    const TOrdresRelus r = RelireOrdres(ecrites);
    EXPECT_EQ(r.Terrain, kDomicile);
    EXPECT_EQ(r.Style, kSansHorsJeu);
    EXPECT_EQ(r.Penalty, "Martin");
    ASSERT_TRUE(r.Joueurs[9]);
    // Joueurs is indexed from 0, so index 9 holds the "[Joueur_10]" entry.
    EXPECT_EQ(*r.Joueurs[9], (TJoueurOrdre{Ansi("Guérin"), "AV", "6"}));
    EXPECT_EQ(LignesOrdres(OrdresRelus(r, "Les Canaris", "7"), ParamsD1J12()).Lignes, ecrites);
}

TEST(RelectureOrdres, SansLigneDeCommentaireLesDeuxLecteursChargent) {
    TLignes l = DecouperLignes(kFichierCanaris);
    l.erase(l.begin());
    ASSERT_EQ(l.front(), "[GENERAL]");
    const TOrdresRelus r = RelireOrdres(l);
    EXPECT_EQ(r.Terrain, kDomicile);
    ASSERT_TRUE(r.Joueurs[10]);
    EXPECT_EQ(r.Joueurs[10]->Nom, "Mercier");
    const TEqMatch eq = ChargementEqLignes(l, "7D1J12.ord");
    EXPECT_EQ(eq.Equipe.Nom, "Les Canaris");
    // TEqMatch numbers players from 1: Joueurs[1] is Durand, the "[Joueur_1]" entry.
    EXPECT_EQ(eq.Equipe.Joueurs[1].Nom, "Durand");
    EXPECT_EQ(eq.Penalty.Nom, "Martin");
}

TEST(RelectureOrdres, JeuDurADeuxChiffresEnDernierChamp) {
    TLignes l = DecouperLignes(kFichierCanaris);
    // The first field is the total and is dropped on reading; the five fields after it follow, and
    // the last one has two digits and is kept whole.
    l[10] = "Jeu_dur=20,10,0,0,0,10";
    const TOrdresRelus r = RelireOrdres(l);
    ASSERT_TRUE(r.JeuDur);
    EXPECT_EQ(*r.JeuDur, (std::array<std::string, 5>{"10", "0", "0", "0", "10"}));
    const TEqMatch eq = ChargementEqLignes(l, "x.ord");
    EXPECT_EQ(eq.JeuDur, (std::array<std::int32_t, 5>{10, 0, 0, 0, 10}));
    EXPECT_EQ(eq.JeuDur[kAV], 10);
}

TEST(RelectureOrdres, ChaqueLigneEstTesteeContreChaqueCle) {
    // Every line is checked against every key, so a key can be found mid-line and a later line
    // overrides an earlier one.
    const TOrdresRelus r = RelireOrdres({
        "Terrain=Domicile", "Tactique=HJ", "Terrain=Exterieur",     // la dernière l'emporte
        "Penalty",                                                  // sans "=" : toute la ligne
        "Motivation=2,1,1 Tactique=Pas HJ",                         // deux clés sur une ligne
        "Av_domicile=1,1",                                          // champs manquants : vides
        "[Joueur_2]", "joueur=Petit,LB,5,reste", "joueur=Roux,DF",  // le niveau : tout le reste
    });
    EXPECT_EQ(r.Terrain, kExterieur);
    // "Tactique=Pas HJ", found inside the Motivation line, overrides the earlier "Tactique=HJ".
    EXPECT_EQ(r.Style, kSansHorsJeu);
    EXPECT_EQ(r.Penalty, "Penalty");
    // Once the total 2 is dropped, the second field runs to the end of the line and takes in the
    // embedded key, and the missing third field reads as empty.
    EXPECT_EQ(r.Motivation, (std::array<std::string, 3>{"1", "1 Tactique=Pas HJ", ""}));
    EXPECT_EQ(r.Domicile, (std::array<std::string, 3>{"1", "", ""}));
    EXPECT_FALSE(r.JeuDur);
    EXPECT_FALSE(r.Joueurs[0]);
    ASSERT_TRUE(r.Joueurs[1]);
    // Under the same header the later "joueur=" line wins, and its missing level reads as empty.
    EXPECT_EQ(*r.Joueurs[1], (TJoueurOrdre{"Roux", "DF", ""}));
    EXPECT_EQ(RelireOrdres({"[Joueur_1]", "joueur=Petit,LB,5,reste"}).Joueurs[0]->Niv, "5,reste");
}

TEST(RelectureOrdres, EnteteHorsSelectionIgnoreeAvecSaPaire) {
    // Headers outside 1..11 (0, 12, -3) are skipped together with the "joueur=" line that follows
    // them, and a "joueur=" line before any header is dropped; only [Joueur_11] is kept, at index
    // 10.
    const TOrdresRelus r = RelireOrdres({"joueur=Avant,AV,1",  // aucune ligne courante
                                         "[Joueur_0]", "joueur=Zero,GB,1", "[Joueur_12]", "joueur=Douze,DF,2",
                                         "[Joueur_-3]", "joueur=Moins,DF,2", "[Joueur_11]", "joueur=Onze,AV,3"});
    for (std::size_t i = 0; i < 10; ++i) EXPECT_FALSE(r.Joueurs[i]) << i;
    ASSERT_TRUE(r.Joueurs[10]);
    EXPECT_EQ(r.Joueurs[10]->Nom, "Onze");
}

TEST(RelectureOrdres, NumeroDEnteteNonEntier) {
    struct Cas {
        const char* ligne;
        const char* texte;
    };
    // The text between "[Joueur_" and "]" must convert to an integer; letters and a value too
    // large fail with their own text, and a missing "]" or a "]" in front gives an empty text that
    // fails too.
    const Cas cas[] = {
        {"[Joueur_x]", "x"}, {"[Joueur_99999999999]", "99999999999"}, {"[Joueur_3", ""}, {"]x[Joueur_3]", ""}};
    for (const auto& c : cas) {
        try {
            RelireOrdres({c.ligne});
            ADD_FAILURE() << c.ligne;
        } catch (const EConversion& e) {
            EXPECT_EQ(std::string(e.what()),
                      "'" + std::string(c.texte) + Ansi("' n'est pas une valeur entière correcte"));
        }
    }
}

TEST(RelectureOrdres, FichierAbsent) {
    // A missing file throws EFichierIntrouvable and gives no empty orders.
    EXPECT_THROW(RelireOrdresFichier("/inexistant/7D1J12.ord"), EFichierIntrouvable);
}
