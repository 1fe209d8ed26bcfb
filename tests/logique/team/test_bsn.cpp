/*
 * Tests writing and reading team files. SauveBSN checks the data through ControleBSN and writes
 * the CRLF lines built by LignesBSN. When a check fails, the target is left untouched and no
 * eq.bsn.tmp~ file is left behind. ChargeBSN and ChargeBSNLignes put section [Joueur_n] into row n
 * of a full 17-column or reduced 12-column grid, and AffichEquipe handles one line for one row.
 * The last tests cover the section walker's modes and the number parsers.
 */
#include <gtest/gtest.h>

#include <random>

#include "config/parametres.h"
#include "logique/team/outils_equipe.h"
#include "team/bsn.h"
#include "team/saisie.h"
#include "texte/cp1252.h"
#include "texte/erreurs.h"

namespace krt {
namespace {

using test::Rangee;
using V = std::vector<std::string>;

// Gives each writing test its own emptied directory, which Chemin resolves paths into.
class EcritureBSN : public test::TDossierTemporaire {};

// Championnat is set to a value that is never written, since Nom_Champ comes from the parameters.
// The negative money and the team number 07 must come out exactly as given.
TEqBSN EquipeExemple() {
    TEqBSN e;
    e.Championnat = "ignore";
    e.NomEquipe = Ansi("Les Aigles de Sète");
    e.NumeroEquipe = "07";
    e.NomJoueur = "Marc";
    e.Email = "marc@exemple.org";
    e.NomStade = "Stade Louis II";
    e.Argent = -1500;
    e.PointsVictoire = 3;
    e.PointsMotivation = 30;
    e.Division = 1;
    e.DerniereJournee = 2;
    e.AvantDerniereJournee = 1;
    return e;
}

// With base 0 the fields run from 1 to 13 and AV is −14, so the expected bytes show each field's
// slot and whether the sign survives. With base 20 they run from 21 to 33 and AV is −34.
TJoueurBSN Joueur(std::string nom, std::string position, int base) {
    TJoueurBSN j;
    j.Nom = std::move(nom);
    j.Position = std::move(position);
    // Chaque valeur distincte : une erreur d'ordre se voit.
    j.Niveau = base + 1;
    j.Age = base + 2;
    j.Abs = base + 3;
    j.PD = base + 4;
    j.PF = base + 5;
    j.Buts = base + 6;
    j.Ancien = base + 7;
    j.Matchs = base + 8;
    j.St = base + 9;
    j.GB = base + 10;
    j.LB = base + 11;
    j.DF = base + 12;
    j.MT = base + 13;
    j.AV = -(base + 14);
    j.Selectionne = 1;
    return j;
}

TEST_F(EcritureBSN, OctetsExactsDansLOrdreDeLEcrivain) {
    TParametres p;
    p.Championnat = "D1";
    const TTabJoueurBSN joueurs{Joueur(Ansi("Lefèvre"), "GB LB", 0), Joueur("Petit", "DF,MT", 20)};
    SauveBSN(EquipeExemple(), joueurs, Chemin("eq.bsn"), p);
    // The file holds [GENERAL] and [CLUB] with six keys each. Then, for each player in vector
    // order, comes a [Joueur_n] numbered from 1, with joueur=name,position, competence=Niveau to
    // Ancien, and Position_Jeu=Matchs to AV. The whole text is CP1252 with CRLF line endings.
    const std::string attendu = Ansi(
        "[GENERAL]\r\nNom_Champ=D1\r\nNom_Equipe=Les Aigles de Sète\r\nNumero_Equipe=07\r\n"
        "Nom_Joueur=Marc\r\nAdresse_email=marc@exemple.org\r\nNom_Stade=Stade Louis II\r\n"
        "[CLUB]\r\nArgent_caisse=-1500\r\nPoints_victoire=3\r\nPoints_motivation=30\r\nDivision=1\r\n"
        "Derniere_journee=2\r\nAvant_derniere_journee=1\r\n"
        "[Joueur_1]\r\njoueur=Lefèvre,GB LB\r\ncompetence=1,2,3,4,5,6,7\r\n"
        "Position_Jeu=8,9,10,11,12,13,-14\r\n"
        "[Joueur_2]\r\njoueur=Petit,DF,MT\r\ncompetence=21,22,23,24,25,26,27\r\n"
        "Position_Jeu=28,29,30,31,32,33,-34\r\n");
    EXPECT_EQ(LireFichier(Chemin("eq.bsn")), attendu);
    EXPECT_FALSE(FichierLisible(Chemin("eq.bsn.tmp~")));
}

TEST_F(EcritureBSN, SansJoueurQuatorzeLignesEtRemplace) {
    TParametres p;
    p.Championnat = "Coupe";
    const std::string f = Chemin("eq.bsn");
    // Existing content must be replaced, not merged: after saving, only the 14 header lines
    // remain.
    EcrireLignesFichier(f, {"ancien contenu", "plus long", "encore", "et encore"});
    SauveBSN(EquipeExemple(), {}, f, p);
    const TLignes l = LireLignesFichier(f);
    ASSERT_EQ(l.size(), 14u);
    EXPECT_EQ(l[1], "Nom_Champ=Coupe");
    EXPECT_EQ(l[13], "Avant_derniere_journee=1");
    // A header-only file loads no player, so rows 1 to 29 stay empty.
    TGrille g(kColonnesCompletes, 30);
    ChargeBSN(f, g);
    for (int r = 1; r < 30; ++r) EXPECT_EQ(Rangee(g, r), V(17)) << r;
}

TEST_F(EcritureBSN, NomsCoupesA255Octets) {
    const TTabJoueurBSN joueurs{Joueur(std::string(300, 'n'), std::string(256, 'p'), 0)};
    const TLignes l = LignesBSN(EquipeExemple(), joueurs, "D1");
    // Index 15 is the first player's joueur= line, after the 14 header lines and [Joueur_1]. Name
    // and position are each cut to 255 bytes.
    EXPECT_EQ(l[15], "joueur=" + std::string(255, 'n') + "," + std::string(255, 'p'));
}

// Ce que les lecteurs ne pourraient pas relire n'est pas écrit, et le fichier reste entier.
TEST_F(EcritureBSN, TexteIllisibleRefuseSansRienEcrire) {
    TParametres p;
    const std::string f = Chemin("eq.bsn");
    EcrireLignesFichier(f, {"intact"});
    struct Cas {
        const char* quoi;
        TEqBSN e;
        TTabJoueurBSN j;
    };
    TEqBSN stade = EquipeExemple();
    // A line break inside a field would start a new line, here one that would read back as a
    // Division key.
    stade.NomStade = "Stade\r\nDivision=9";
    TEqBSN nom = EquipeExemple();
    nom.NomEquipe = "A\nB";
    const Cas cas[] = {
        {"virgule dans un nom", EquipeExemple(), {Joueur("Petit", "DF", 0), Joueur("Dupont, Jean", "MT", 0)}},
        {"retour dans un stade", stade, {}},
        {"retour dans un nom d'equipe", nom, {}},
        {"retour dans une position", EquipeExemple(), {Joueur("Petit", "DF\nMT", 0)}},
    };
    // Each refusal throws EFormat before the file is touched, so it still holds its single
    // CRLF-terminated line.
    for (const auto& c : cas) {
        EXPECT_THROW(SauveBSN(c.e, c.j, f, p), EFormat) << c.quoi;
        EXPECT_EQ(LireFichier(f), "intact\r\n") << c.quoi;
    }
    try {
        // Player numbers in messages count from 1: the comma is in the second player's name.
        ControleBSN(EquipeExemple(), cas[0].j);
    } catch (const EFormat& e) {
        EXPECT_EQ(std::string(e.what()),
                  Ansi("Le nom du joueur 2 contient une virgule : elle le séparerait de sa position"));
    }
    // Une virgule dans la position se relit : elle est acceptée.
    EXPECT_NO_THROW(ControleBSN(EquipeExemple(), {Joueur("Petit", "DF,MT", 0)}));
}

TEST_F(EcritureBSN, DossierAbsentErreurEntreeSortie) {
    // The missing directory is not created, and the failure surfaces as EEntreeSortie.
    EXPECT_THROW(SauveBSN(EquipeExemple(), {}, Chemin("absent/eq.bsn"), TParametres{}), EEntreeSortie);
}

// Aller-retour : la grille saisie, sauvée puis rechargée, redonne ses textes sous forme canonique.
TEST_F(EcritureBSN, AllerRetourGrilleSauveCharge) {
    TGrille saisie = GrilleEditeur();
    // Typed values come back in canonical form. The blank in " 3" and the + sign are dropped, and
    // $1F and x10 read as 31 and 16. Empty numeric cells reload as 0, column 0 is rewritten with
    // the row number whatever was typed, and row 3's 32-bit extremes pass through unchanged.
    const V r1{"", Ansi("Léon"), "GB", "7", " 3", "", "+2", "0", "$1F", "-4", "x10", "1", "0", "0", "0", "0", "1"};
    const V r2{"", "Petit", "DF,MT", "", "", "", "", "", "", "", "", "", "", "", "", "", ""};
    const V r3{"",  "Zed", "",  "2147483647", "-2147483648", "1",  "2",  "3", "4",
               "5", "6",   "7", "8",          "9",           "10", "11", "12"};
    for (int c = 0; c < 17; ++c) {
        saisie.Ecrire(c, 1, r1[c]);
        saisie.Ecrire(c, 2, r2[c]);
        saisie.Ecrire(c, 3, r3[c]);
    }
    TParametres p;
    p.Championnat = "D1";
    const std::string f = Chemin("eq.bsn");
    SauveBSN(TEqBSN{}, JoueursDeGrille(saisie), f, p);
    TGrille relue = GrilleEditeur();
    ChargeBSN(f, relue);
    EXPECT_EQ(Rangee(relue, 1), (V{"1", Ansi("Léon"), "GB", "7", "3", "0", "2", "0", "31", "-4", "16", "1", "0",
                                   "0", "0", "0", "1"}));
    EXPECT_EQ(Rangee(relue, 2),
              (V{"2", "Petit", "DF,MT", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(Rangee(relue, 3), (V{"3", "Zed", "", "2147483647", "-2147483648", "1", "2", "3", "4", "5", "6", "7",
                                   "8", "9", "10", "11", "12"}));
    // Only three players were saved, so row 4 stays empty, and the header row of GrilleEditeur is
    // not overwritten.
    EXPECT_EQ(Rangee(relue, 4), V(17));
    EXPECT_EQ(relue.Lire(2, 0), "Position");
}

// A full section with a blank inside the position and values 1 to 14, so each column's source can
// be seen.
const TLignes kSection{"[Joueur_1]", "joueur=Durand,GB LB", "competence=1,2,3,4,5,6,7",
                       "Position_Jeu=8,9,10,11,12,13,14"};

TEST(ChargeBSN, DeuxDispositions) {
    TGrille complete(kColonnesCompletes, 2);
    ChargeBSNLignes(kSection, complete);
    EXPECT_EQ(Rangee(complete, 1), (V{"1", "Durand", "GB LB", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10",
                                      "11", "12", "13", "14"}));
    // Réduite : Abs, PD, Ancien, Matchs et GB ne sont pas montrés.
    TGrille reduite(kColonnesReduites, 2);
    ChargeBSNLignes(kSection, reduite);
    // In the reduced layout, columns 3 to 11 take Niveau, Age, PF, Buts, St, LB, DF, MT and AV.
    EXPECT_EQ(Rangee(reduite, 1), (V{"1", "Durand", "GB LB", "1", "2", "5", "6", "9", "11", "12", "13", "14"}));
}

TEST(ChargeBSN, RangeesDonneesParLesSections) {
    const TLignes lignes{"[GENERAL]",      "[Joueur_5]",    "joueur=Cinq,AV",  "competence=5",   "Position_Jeu=0",
                         "[Joueur_1]",     "joueur=Un,GB",  "competence=1",    "Position_Jeu=0", "[Joueur_0]",
                         "joueur=Zero,GB", "[Joueur_-2]",   "joueur=Moins,GB", "[Joueur_40]",    "joueur=Loin,GB",
                         "[Joueur_007]",   "joueur=Sept,MT"};
    // Rows come from section numbers, not file order. Sections 0, −2 and 40 (outside the 8 rows)
    // are dropped, 007 lands in row 7 with column 0 written as 7, and the grid never grows.
    TGrille g(kColonnesCompletes, 8);
    g.Ecrire(0, 0, "Num");
    g.Ecrire(1, 0, "Nom joueur");
    ChargeBSNLignes(lignes, g);
    EXPECT_EQ(g.Lire(1, 0), "Nom joueur");  // les en-têtes ne bougent pas
    EXPECT_EQ(g.Lire(0, 0), "Num");
    EXPECT_EQ(g.Lire(1, 1), "Un");
    EXPECT_EQ(g.Lire(1, 5), "Cinq");
    EXPECT_EQ(g.Lire(0, 7), "7");
    EXPECT_EQ(g.Lire(1, 7), "Sept");
    for (int r : {2, 3, 4, 6}) EXPECT_EQ(Rangee(g, r), V(17)) << r;
    EXPECT_EQ(g.NbRangees(), 8);
}

TEST(ChargeBSN, NumeroNonEntierArreteApresLesRangeesRemplies) {
    const TLignes lignes{"[Joueur_1]",  "joueur=Un,GB",   "competence=1", "Position_Jeu=0",
                         "[Joueur_2a]", "joueur=Deux,GB", "[Joueur_3]",   "joueur=Trois,GB"};
    // Reading stops at the first non-integer number but keeps the rows already filled: row 1 has
    // its name, row 3 does not. An empty number also throws, with or without the closing bracket.
    TGrille g(kColonnesCompletes, 4);
    try {
        ChargeBSNLignes(lignes, g);
        FAIL() << "erreur attendue";
    } catch (const EConversion& e) {
        EXPECT_EQ(std::string(e.what()), Ansi("'2a' n'est pas une valeur entière correcte"));
    }
    EXPECT_EQ(g.Lire(1, 1), "Un");
    EXPECT_EQ(g.Lire(1, 3), "");
    TGrille h(kColonnesCompletes, 4);
    EXPECT_THROW(ChargeBSNLignes({"[Joueur_"}, h), EConversion);
    EXPECT_THROW(ChargeBSNLignes({"[Joueur_]"}, h), EConversion);
}

TEST(ChargeBSN, FichierAbsent) {
    TGrille g(kColonnesCompletes, 2);
    EXPECT_THROW(ChargeBSN(test::Donnee("absent.bsn"), g), EFichierIntrouvable);
}

// Lignes abîmées : rien n'est écrit hors de la rangée ni de la grille.
TEST(AffichEquipe, LignesMalFormees) {
    struct Cas {
        const char* ligne;
        int colonnes;
        V attendu;
    };
    // Keys are matched case-sensitively, so JOUEUR and Nom_Joueur are ignored. In the full layout,
    // competence fills from column 3 and Position_Jeu from column 10. In the reduced layout,
    // values go only to shown columns and an eighth Position_Jeu value is dropped. In the
    // last-test case, the value is found by skipping the length of Position_Jeu= from the start of
    // the line, which leaves ence=Position_Jeu=4.
    const Cas cas[] = {
        {"joueur=SansVirgule",
         17,
         {"", "SansVirgule", "", "", "", "", "", "", "", "", "", "", "", "", "", "", ""}},
        {"joueur=", 12, {"", "", "", "", "", "", "", "", "", "", "", ""}},
        {"competence=1,2", 17, {"", "", "", "1", "2", "", "", "", "", "", "", "", "", "", "", "", ""}},
        // Valeurs en trop : elles continuent vers la droite.
        {"competence=1,2,3,4,5,6,7,8,9",
         17,
         {"", "", "", "1", "2", "3", "4", "5", "6", "7", "8", "9", "", "", "", "", ""}},
        {"Position_Jeu=1,2,3,4,5,6,7,8,9",
         17,
         {"", "", "", "", "", "", "", "", "", "", "1", "2", "3", "4", "5", "6", "7"}},
        {"Position_Jeu=1,2,3,4,5,6,7,8", 12, {"", "", "", "", "", "", "", "2", "4", "5", "6", "7"}},
        {"competence=1,2,3,4,5,6,7,8", 12, {"", "", "", "1", "2", "5", "6", "8", "", "", "", ""}},
        // Le dernier test l'emporte.
        {"joueur=competence=Position_Jeu=4",
         17,
         {"", "", "", "", "", "", "", "", "", "", "ence=Position_Jeu=4", "", "", "", "", "", ""}},
        {"Nom_Joueur=Marc", 17, V(17)},
        {"JOUEUR=X,GB", 17, V(17)},
    };
    for (const auto& c : cas) {
        TGrille g(c.colonnes, 2);
        AffichEquipe(g, c.ligne, 1);
        EXPECT_EQ(Rangee(g, 1), c.attendu) << c.ligne;
        EXPECT_EQ(Rangee(g, 0), V(static_cast<std::size_t>(c.colonnes))) << c.ligne;
        // Row 2 is past the grid's two rows and −1 is before them; both calls must leave the grid
        // unchanged.
        AffichEquipe(g, c.ligne, 2);  // rangée hors de la grille
        AffichEquipe(g, c.ligne, -1);
        EXPECT_EQ(g.NbRangees(), 2);
    }
}

// Une section à qui il manque une ligne ne mange pas la section suivante.
TEST(ChargeBSN, SectionIncompleteNeMangePasLaSuivante) {
    const TLignes lignes{"[Joueur_1]",     "joueur=Un,GB", "[Joueur_2]",
                         "joueur=Deux,DF", "competence=4", "Position_Jeu=5"};
    // Section 1 lacks competence and Position_Jeu, so section 2 still starts fresh. Its values
    // land in row 2, and row 1 gets only its name.
    TGrille g(kColonnesCompletes, 3);
    ChargeBSNLignes(lignes, g);
    EXPECT_EQ(g.Lire(1, 1), "Un");
    EXPECT_EQ(g.Lire(3, 1), "");
    EXPECT_EQ(g.Lire(1, 2), "Deux");
    EXPECT_EQ(g.Lire(3, 2), "4");
    EXPECT_EQ(g.Lire(10, 2), "5");
}

// Des octets quelconques : jamais de plantage, seulement les erreurs de la logique.
TEST(ChargeBSN, OctetsQuelconques) {
    // The fixed seed makes the 2000 inputs identical on every run. About two thirds of the pieces
    // are key fragments and the rest are random bytes. Each input is tried against the reduced,
    // full and 3-column grids, and only EKrt errors are tolerated.
    std::mt19937 alea(1234);
    const std::string morceaux[] = {"[Joueur_", "]",    "joueur=", "competence=", "Position_Jeu=", ",",
                                    "\r\n",     "\n",   "1",       "-",           "99999999999",   "0",
                                    "x",        "\xE9", "=",       "Division="};
    for (int essai = 0; essai < 2000; ++essai) {
        std::string octets;
        const int n = static_cast<int>(alea() % 40);
        for (int i = 0; i < n; ++i)
            octets +=
                alea() % 3 ? morceaux[alea() % std::size(morceaux)] : std::string(1, static_cast<char>(alea()));
        const TLignes lignes = DecouperLignes(octets);
        for (int colonnes : {kColonnesReduites, kColonnesCompletes, 3}) {
            TGrille g(colonnes, 6);
            try {
                ChargeBSNLignes(lignes, g);
            } catch (const EKrt&) {}
            EXPECT_EQ(g.NbRangees(), 6);
            EXPECT_EQ(g.NbColonnes(), colonnes);
        }
    }
}

}  // namespace
}  // namespace krt

namespace krt {
namespace {

// Le lecteur unique des sections : une section qui manque une ligne, suivie d'une autre.
// Ce que chaque mode emporte fixe la différence entre les grilles et la vérification :
// pour la vérification, la section suivante est une ligne du joueur précédent.
TEST(SectionsJoueurs, LignesEmporteesSelonLeMode) {
    // In Aucune mode no line is taken, so every line that is not a player header goes to the
    // second callback. JusquALaSuivante takes lines up to the next header. TroisSuivantes takes
    // exactly three lines, so [Joueur_2] is never seen as a section. Player headers never reach
    // the second callback, and Ligne is 2 for the header at index 1.
    const TLignes lignes{"[GENERAL]", "[Joueur_1]", "joueur=A,DF", "[Joueur_2]", "joueur=B,MT", "c=1", "p=2", "x"};
    struct TCas {
        TLignesSection mode;
        std::vector<std::pair<std::size_t, std::size_t>> sections;  // (ligne, nombre de lignes emportées)
        std::vector<std::string> autres;
    };
    const TCas cas[] = {
        {TLignesSection::Aucune, {{2, 0}, {4, 0}}, {"[GENERAL]", "joueur=A,DF", "joueur=B,MT", "c=1", "p=2", "x"}},
        {TLignesSection::JusquALaSuivante, {{2, 1}, {4, 3}}, {"[GENERAL]", "x"}},
        {TLignesSection::TroisSuivantes, {{2, 3}}, {"[GENERAL]", "c=1", "p=2", "x"}},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        std::vector<std::pair<std::size_t, std::size_t>> vues;
        std::vector<std::string> autres;
        ParcourirSectionsJoueurs(
            lignes, c.mode,
            [&vues](const TSectionJoueur& s) {
                vues.emplace_back(s.Ligne, s.Lignes.size());
                return true;
            },
            [&autres](const std::string& l) { autres.push_back(l); });
        EXPECT_EQ(vues, c.sections);
        EXPECT_EQ(autres, c.autres);
    }
}

TEST(SectionsJoueurs, NumeroSelonLeLecteurEtNumeroEquipe) {
    EXPECT_EQ(NumeroSectionJoueur("[Joueur_12]"), 12);
    EXPECT_EQ(NumeroSectionJoueurVerif("[Joueur_12]"), 12);
    // Un blanc après le "]" : la vérification lit jusqu'au "]", les grilles jusqu'à l'avant-dernier.
    EXPECT_EQ(NumeroSectionJoueurVerif("[Joueur_12] "), 12);
    EXPECT_THROW(NumeroSectionJoueur("[Joueur_12] "), EConversion);
    // Returns the number of the last section in file order, which is 1 here rather than the
    // largest number.
    EXPECT_EQ(DernierNumeroJoueur(TLignes{"[Joueur_3]", "[Joueur_1]"},
                                  [](const TSectionJoueur& s) { return NumeroSectionJoueur(s.Entete); }),
              1);
    // The team number is returned as stored, leading zero kept, and nullopt is returned when the
    // key is absent.
    EXPECT_EQ(NumeroEquipeDuFichier("[GENERAL]\r\nNumero_Equipe=07\r\nNom=x\r\n"), "07");
    EXPECT_EQ(NumeroEquipeDuFichier("[GENERAL]\nNom=x"), std::nullopt);
}

}  // namespace
}  // namespace krt
