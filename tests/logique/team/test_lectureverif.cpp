/*
 * Checks LitEquipeVerif, which turns the lines of a team file into a header (TEqBSN) and a player
 * list (TTabJoueurBSN). Fichier builds each input by appending Section blocks after the fixed
 * kEntete header. Lire calls the reader with the name "equipe.bsn", which every file-level error
 * message quotes, and MessageDe turns a thrown EKrt into UTF-8 text. The tests cover header values
 * read by position, defaults for missing values, 255-byte truncation, a list sized by the last
 * section number, malformed files and untouched outputs after a failure.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "logique/verify/outils_verif.h"
#include "team/lectureverif.h"
#include "texte/erreurs.h"
#include "texte/lignes.h"

namespace krt {
namespace {

using test_verif::Joueur;

// Line order matters: the malformed cases replace index 7 ("[CLUB]") and index 8 (the money line),
// and drop the last line to truncate the club block.
const TLignes kEntete = {"[GENERAL]",
                         "Nom_Champ=D1",
                         "Nom_Equipe=Les Canaris",
                         "Numero_Equipe=7",
                         "Nom_Joueur=Jean",
                         "Adresse_email=j@x.fr",
                         "Nom_Stade=Beaujoire",
                         "[CLUB]",
                         "Argent_caisse=500",
                         "Points_victoire=3",
                         "Points_motivation=30",
                         "Division=1",
                         "Derniere_journee=2",
                         "Avant_derniere_journee=1"};

// Builds the four lines of one player section; the default positions line yields 1 to 7, and n may
// be zero or negative to exercise the size rule.
TLignes Section(int n, const std::string& joueur, const std::string& competence,
                const std::string& positions = "Position_Jeu=1,2,3,4,5,6,7") {
    return {"[Joueur_" + std::to_string(n) + "]", "joueur=" + joueur, "competence=" + competence, positions};
}

TLignes Fichier(std::initializer_list<TLignes> sections) {
    TLignes l = kEntete;
    for (const auto& s : sections) l.insert(l.end(), s.begin(), s.end());
    return l;
}

struct TLu {
    TEqBSN entete;
    TTabJoueurBSN joueurs;
};

TLu Lire(const TLignes& lignes) {
    TLu lu;
    LitEquipeVerif(lignes, "equipe.bsn", lu.entete, lu.joueurs);
    return lu;
}

// Returns "aucune erreur" when nothing is thrown, so a case that should fail shows a readable
// mismatch; what() is Windows-1252 and is converted to compare with UTF-8 literals.
std::string MessageDe(const TLignes& lignes) {
    try {
        Lire(lignes);
    } catch (const EKrt& e) {
        return Cp1252VersUtf8(e.what());
    }
    return "aucune erreur";
}

// Competence values map in order to Niveau, Age, Abs, PD, PF, Buts, Ancien and positions to
// Matchs, St, GB, LB, DF, MT, AV; Position keeps everything after the first comma, space included.
TEST(LitEquipeVerif, EnteteEtJoueurs) {
    const TLu lu = Lire(Fichier({Section(1, "Durand,GB", "7,3,1,2,4,6,8", "Position_Jeu=9,10,11,12,13,14,15"),
                                 Section(2, "Petit,LB DF", "6,4,0,0,2,0,4")}));
    EXPECT_EQ(lu.entete.Championnat, "D1");
    EXPECT_EQ(lu.entete.NomEquipe, "Les Canaris");
    EXPECT_EQ(lu.entete.NumeroEquipe, "7");
    EXPECT_EQ(lu.entete.NomJoueur, "Jean");
    EXPECT_EQ(lu.entete.Email, "j@x.fr");
    EXPECT_EQ(lu.entete.NomStade, "Beaujoire");
    EXPECT_EQ(lu.entete.Argent, 500);
    EXPECT_EQ(lu.entete.PointsVictoire, 3);
    EXPECT_EQ(lu.entete.PointsMotivation, 30);
    EXPECT_EQ(lu.entete.Division, 1);
    EXPECT_EQ(lu.entete.DerniereJournee, 2);
    EXPECT_EQ(lu.entete.AvantDerniereJournee, 1);
    ASSERT_EQ(lu.joueurs.size(), 2u);
    const TJoueurBSN& j = lu.joueurs[0];
    EXPECT_EQ(j.Nom, "Durand");
    EXPECT_EQ(j.Position, "GB");
    EXPECT_EQ((std::array{j.Niveau, j.Age, j.Abs, j.PD, j.PF, j.Buts, j.Ancien}),
              (std::array{7, 3, 1, 2, 4, 6, 8}));
    EXPECT_EQ((std::array{j.Matchs, j.St, j.GB, j.LB, j.DF, j.MT, j.AV}), (std::array{9, 10, 11, 12, 13, 14, 15}));
    EXPECT_EQ(lu.joueurs[1].Position, "LB DF");
}

// Keys are ignored: the six lines after the line containing "[GENERAL]" (even "x[GENERAL]x") give
// the six text fields in order, and the six after "[CLUB]" the six integers, so "Division=30"
// lands in PointsMotivation. The value follows the first "=" ("trois=3"), "=" gives an empty
// value, and lines outside these blocks are skipped.
TEST(LitEquipeVerif, EnteteLuParPositionQuellesQueSoientLesCles) {
    const TLignes lignes = {"avant", "x[GENERAL]x", "a=un", "b",    "c=trois=3",   "=",    "",    "f=six",
                            "autre", "[CLUB]",      "k=10", "k=20", "Division=30", "z=40", "=50", "y=60"};
    const TLu lu = Lire(lignes);
    EXPECT_EQ(lu.entete.Championnat, "un");
    EXPECT_EQ(lu.entete.NomEquipe, "b");  // sans "=", toute la ligne
    EXPECT_EQ(lu.entete.NumeroEquipe, "trois=3");
    EXPECT_EQ(lu.entete.NomJoueur, "");
    EXPECT_EQ(lu.entete.NomStade, "six");
    EXPECT_EQ((std::array{lu.entete.Argent, lu.entete.PointsVictoire, lu.entete.PointsMotivation,
                          lu.entete.Division, lu.entete.DerniereJournee, lu.entete.AvantDerniereJournee}),
              (std::array{10, 20, 30, 40, 50, 60}));
    EXPECT_TRUE(lu.joueurs.empty());
}

// A missing trailing value repeats the last one read: "7,3" fills Abs through Ancien with 3 and
// ",4,,5" ends in 5 for DF, MT and AV, while an empty field inside the list gives 0. Without a
// comma the whole text is the name and the position is empty.
TEST(LitEquipeVerif, ValeursManquantesOuVides) {
    const TLu lu =
        Lire(Fichier({Section(1, "Deux,MT", "7,3", "Position_Jeu=,4,,5"), Section(2, "SansVirgule", "")}));
    const TJoueurBSN& j = lu.joueurs[0];
    EXPECT_EQ((std::array{j.Niveau, j.Age, j.Abs, j.PD, j.PF, j.Buts, j.Ancien}),
              (std::array{7, 3, 3, 3, 3, 3, 3}));
    EXPECT_EQ((std::array{j.Matchs, j.St, j.GB, j.LB, j.DF, j.MT, j.AV}), (std::array{0, 4, 0, 5, 5, 5, 5}));
    EXPECT_EQ(lu.joueurs[1].Nom, "SansVirgule");
    EXPECT_EQ(lu.joueurs[1].Position, "");
    EXPECT_EQ(lu.joueurs[1].Niveau, 0);
}

// Name and position are each cut to their first 255 bytes; here 300 bytes become 255.
TEST(LitEquipeVerif, NomsCoupesA255Octets) {
    const std::string longNom(300, 'n');
    const TLu lu = Lire(Fichier({Section(1, longNom + "," + std::string(300, 'p'), "1")}));
    EXPECT_EQ(lu.joueurs[0].Nom, longNom.substr(0, 255));
    EXPECT_EQ(lu.joueurs[0].Position.size(), 255u);
}

// Twenty-two sections keep file order: the section with Niveau n lands at index n-1.
TEST(LitEquipeVerif, VingtDeuxSectionsDansLOrdreDuFichier) {
    TLignes l = kEntete;
    for (int n = 1; n <= 22; ++n) {
        const auto s = Section(n, std::string("J").append(std::to_string(n)) + ",DF", std::to_string(n));
        l.insert(l.end(), s.begin(), s.end());
    }
    const TLu lu = Lire(l);
    ASSERT_EQ(lu.joueurs.size(), 22u);
    for (int n = 1; n <= 22; ++n) EXPECT_EQ(lu.joueurs[static_cast<std::size_t>(n - 1)].Niveau, n);
}

// Sections fill slots in file order, not by their number: "Cinq" takes index 1 and indices 2 to 4
// stay default. In the second file, size 2 means "Trois" and "Quatre" are dropped.
TEST(LitEquipeVerif, TailleDonneeParLaDerniereSection) {
    // Sections 1 et 5 : cinq places, les trois dernières vides.
    const TLu troue = Lire(Fichier({Section(1, "Un,DF", "1"), Section(5, "Cinq,DF", "5")}));
    ASSERT_EQ(troue.joueurs.size(), 5u);
    EXPECT_EQ(troue.joueurs[1].Nom, "Cinq");
    EXPECT_EQ(troue.joueurs[4].Nom, "");
    // Plus de sections que le dernier numéro : la liste n'est jamais dépassée.
    const TLu court = Lire(Fichier({Section(1, "Un,DF", "1"), Section(2, "Deux,DF", "2"),
                                    Section(3, "Trois,DF", "3"), Section(2, "Quatre,DF", "4")}));
    ASSERT_EQ(court.joueurs.size(), 2u);
    EXPECT_EQ(court.joueurs[1].Nom, "Deux");
    // Numéro nul ou négatif en dernier : aucun joueur.
    EXPECT_TRUE(Lire(Fichier({Section(1, "Un,DF", "1"), Section(-3, "X,DF", "1")})).joueurs.empty());
}

// nom names the generated test; message is the expected text in UTF-8.
struct TCasMalForme {
    const char* nom;
    TLignes lignes;
    const char* message;
};

void PrintTo(const TCasMalForme& c, std::ostream* os) { *os << c.nom; }

// Takes the lines by value so kEntete stays unchanged; i must be below their size.
TLignes Remplacer(TLignes lignes, std::size_t i, const std::string& ligne) {
    lignes[i] = ligne;
    return lignes;
}

class FichierMalForme : public ::testing::TestWithParam<TCasMalForme> {};

TEST_P(FichierMalForme, MessageClair) { EXPECT_EQ(MessageDe(GetParam().lignes), GetParam().message); }

// SansGeneral has a full club block yet fails without a "[GENERAL]" line; the Tronque cases have
// fewer than six lines after their marker or a section without its positions line. An empty header
// integer is an error, unlike an empty competence field, a trailing blank makes "7 " invalid, and
// a section number above 1000 is refused.
INSTANTIATE_TEST_SUITE_P(
    LitEquipeVerif, FichierMalForme,
    ::testing::Values(TCasMalForme{"Vide", {}, "Fichier équipe equipe.bsn : ligne [GENERAL] introuvable"},
                      TCasMalForme{"SansGeneral",
                                   {"Nom_Equipe=X", "[CLUB]", "a=1", "a=1", "a=1", "a=1", "a=1", "a=1"},
                                   "Fichier équipe equipe.bsn : ligne [GENERAL] introuvable"},
                      TCasMalForme{"SansClub", Remplacer(kEntete, 7, "[CLU]"),
                                   "Fichier équipe equipe.bsn : ligne [CLUB] introuvable"},
                      TCasMalForme{"GeneralTronque",
                                   {"[GENERAL]", "a=1", "b=2"},
                                   "Fichier équipe equipe.bsn tronqué : il manque des lignes après [GENERAL]"},
                      TCasMalForme{"ClubTronque", TLignes(kEntete.begin(), kEntete.end() - 1),
                                   "Fichier équipe equipe.bsn tronqué : il manque des lignes après [CLUB]"},
                      TCasMalForme{"JoueurTronque", Fichier({{"[Joueur_1]", "joueur=Durand,GB", "competence=1"}}),
                                   "Fichier équipe equipe.bsn tronqué : joueur incomplet après [Joueur_1]"},
                      TCasMalForme{"CompetenceNonEntiere", Fichier({Section(1, "Durand,GB", "7,trois")}),
                                   "'trois' n'est pas une valeur entière correcte"},
                      TCasMalForme{"BlancApresEntier", Fichier({Section(1, "Durand,GB", "7 ,3")}),
                                   "'7 ' n'est pas une valeur entière correcte"},
                      TCasMalForme{"NumeroDeSectionNonEntier", Fichier({{"[Joueur_x]"}}),
                                   "'x' n'est pas une valeur entière correcte"},
                      TCasMalForme{
                          "NumeroDeSectionEnorme", Fichier({{"[Joueur_2000000000]"}}),
                          "Fichier équipe equipe.bsn : numéro de joueur 2000000000 trop grand (1000 au plus)"},
                      TCasMalForme{"ArgentVide", Remplacer(kEntete, 8, "Argent_caisse="),
                                   "'' n'est pas une valeur entière correcte"}),
    [](const ::testing::TestParamInfo<TCasMalForme>& info) { return std::string(info.param.nom); });

// The EConversion from "z" propagates and both outputs keep their earlier contents.
TEST(LitEquipeVerif, UneErreurNeLaisseRienDEcrit) {
    TEqBSN entete;
    entete.NomEquipe = "avant";
    TTabJoueurBSN joueurs(1, Joueur("avant", "GB"));
    EXPECT_THROW(LitEquipeVerif(Fichier({Section(1, "X,DF", "z")}), "e.bsn", entete, joueurs), EConversion);
    EXPECT_EQ(entete.NomEquipe, "avant");
    ASSERT_EQ(joueurs.size(), 1u);
    EXPECT_EQ(joueurs[0].Nom, "avant");
}

}  // namespace
}  // namespace krt
