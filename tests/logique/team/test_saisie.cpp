/*
 * Exercises the team editor's round trip: EqModLignes fills the text fields of TChampsEquipe,
 * ChargeBSNLignes fills a TGrille sized by RangeesPourFichier, and EquipeDeChamps, JoueursDeGrille
 * and LignesBSN turn them back into file lines under a given championship name. ChargerPuisSauver
 * chains these without edits, so any difference from the source shows a loss along that path.
 * Other tests cover field lookup, integer parsing and how many grid rows are saved.
 */
#include <gtest/gtest.h>

#include "logique/team/outils_equipe.h"
#include "team/bsn.h"
#include "team/saisie.h"
#include "texte/cp1252.h"
#include "texte/erreurs.h"

namespace krt {
namespace {

using test::LignesDonnee;

// Charger comme l'éditeur, puis sauver sans rien changer.
TLignes ChargerPuisSauver(const TLignes& fichier, const std::string& championnat, int* rangees = nullptr) {
    TChampsEquipe champs;
    EqModLignes(fichier, champs);
    TGrille g = GrilleEditeur(RangeesPourFichier(fichier));
    ChargeBSNLignes(fichier, g);
    // Reports one less than the grid's row count; for equipe35.bsn the test expects 35.
    if (rangees) *rangees = g.NbRangees() - 1;
    return LignesBSN(EquipeDeChamps(champs), JoueursDeGrille(g), championnat);
}

TEST(Saisie, NouvelleEquipeSauveLesValeursParDefaut) {
    // An empty editor still saves one player section, with an empty name and zeros, after the
    // default header values.
    const TLignes l = LignesBSN(EquipeDeChamps(TChampsEquipe{}), JoueursDeGrille(GrilleEditeur()), "D1");
    EXPECT_EQ(l, (TLignes{"[GENERAL]", "Nom_Champ=D1",
                          "Nom_Equipe=", "Numero_Equipe=", "Nom_Joueur=", "Adresse_email=", "Nom_Stade=Sans Nom",
                          "[CLUB]", "Argent_caisse=500", "Points_victoire=3", "Points_motivation=30", "Division=1",
                          "Derniere_journee=2", "Avant_derniere_journee=1", "[Joueur_1]", "joueur=,",
                          "competence=0,0,0,0,0,0,0", "Position_Jeu=0,0,0,0,0,0,0"}));
}

TEST(Saisie, ChargerPuisSauverRedonneLeFichier) {
    for (const char* nom : {"equipe22.bsn", "zeros.bsn"}) {
        const TLignes origine = LignesDonnee(nom);
        TLignes attendu = origine;
        // Nom_Champ is replaced by the championship passed to LignesBSN, so this line differs from
        // the source.
        attendu[1] = "Nom_Champ=KRT";
        if (std::string(nom) == "zeros.bsn") {  // les entiers reviennent sous forme canonique
            attendu = {"[GENERAL]",
                       "Nom_Champ=KRT",
                       Ansi("Nom_Equipe=Les Zéros"),
                       "Numero_Equipe=07",
                       Ansi("Nom_Joueur=Zoé"),
                       "Adresse_email=z@exemple.org",
                       "Nom_Stade=Stade 0",
                       "[CLUB]",
                       "Argent_caisse=500",
                       "Points_victoire=3",
                       "Points_motivation=30",
                       "Division=1",
                       "Derniere_journee=-2",
                       "Avant_derniere_journee=1",
                       "[Joueur_1]",
                       "joueur=Zidane,MT",
                       "competence=7,3,0,1,2,10,4",
                       "Position_Jeu=5,1,0,0,0,9,0"};
        }
        EXPECT_EQ(ChargerPuisSauver(origine, "KRT"), attendu) << nom;
    }
}

// Plus de 29 joueurs : la grille grandit jusqu'au plus grand numéro, aucun joueur perdu.
TEST(Saisie, TrenteCinqJoueursSansPerte) {
    const TLignes origine = LignesDonnee("equipe35.bsn");
    int rangees = 0;
    TLignes relu = ChargerPuisSauver(origine, "D1", &rangees);
    EXPECT_EQ(rangees, 35);
    EXPECT_EQ(relu, origine);
    // A file within the default size keeps kRangeesEditeur rows; a huge section number is capped
    // at kJoueursMax, and an unreadable one is skipped, leaving 31 from the valid section.
    EXPECT_EQ(RangeesPourFichier(LignesDonnee("equipe22.bsn")), kRangeesEditeur);
    EXPECT_EQ(RangeesPourFichier({"[Joueur_2147483647]"}), kJoueursMax);
    EXPECT_EQ(RangeesPourFichier({"[Joueur_abc]", "[Joueur_31]"}), 31);
}

// Only lines before the first player section are searched and the last match wins, so the second
// Nom_Equipe is kept, "1=2" splits at the first "=", and Nom_Stade, Division and Points_motivation
// keep their defaults.
TEST(Saisie, EqModClesEtDerniereLigneTrouvee) {
    TChampsEquipe c;
    EqModLignes({"Nom_Champ=D3", "Nom_Equipe=Les Uns", "Nom_Equipe=Les Autres", "Numero_Equipe 9",
                 "Avant_derniere_journee=4", "Derniere_journee=5", "Argent_caisse=1=2", "[Joueur_1]",
                 "joueur=Division,MT", "Nom_Stade=Pas lu"},
                c);
    EXPECT_EQ(c.NomChamp, "D3");
    EXPECT_EQ(c.NomEquipe, "Les Autres");
    EXPECT_EQ(c.NumEq, "Numero_Equipe 9");  // sans "=", toute la ligne
    EXPECT_EQ(c.J2, "4");
    EXPECT_EQ(c.J1, "5");
    EXPECT_EQ(c.Argent, "1=2");
    EXPECT_EQ(c.Division, "1");  // un joueur nommé Division ne touche pas l'en-tête
    EXPECT_EQ(c.NomStade, "Sans Nom");
    EXPECT_EQ(c.PM, "30");
}

TEST(Saisie, EntiersSaisis) {
    struct Cas {
        const char* texte;
        std::int32_t valeur;
    };
    // An empty text reads as 0, a leading blank is accepted, and "$" introduces hexadecimal, so
    // "$1F" gives 31.
    for (const Cas& c : {Cas{"", 0}, Cas{"30", 30}, Cas{" 30", 30}, Cas{"-7", -7}, Cas{"$1F", 31}})
        EXPECT_EQ(EntierSaisi(c.texte), c.valeur) << c.texte;
    // A trailing blank, a letter, a lone blank, a decimal point and a value beyond 32 bits each
    // throw EConversion.
    for (const char* faux : {"30 ", "3O", " ", "1.5", "99999999999"})
        EXPECT_THROW(EntierSaisi(faux), EConversion) << faux;
    // EquipeDeChamps parses the text fields and reports the faulty one with a Windows-1252 message
    // quoting its text.
    TChampsEquipe c;
    c.PM = "3O";
    try {
        EquipeDeChamps(c);
        FAIL();
    } catch (const EConversion& e) {
        EXPECT_EQ(std::string(e.what()), Ansi("'3O' n'est pas une valeur entière correcte"));
    }
}

TEST(Saisie, NombreDeJoueurs) {
    struct Cas {
        std::vector<int> noms;
        int nombre;
    };
    // Rows are counted from 1 up to the first empty name, but row 1 counts even when empty.
    const Cas cas[] = {
        {{1, 2, 3, 5}, 3},  // la rangée 5 suit un trou : elle n'est pas sauvée
        {{}, 1},            // la rangée 1 compte toujours
        {{2, 3}, 3},        // même avec un nom vide
    };
    for (const auto& c : cas) {
        TGrille g = GrilleEditeur();
        for (int r : c.noms) g.Ecrire(1, r, std::string("N").append(std::to_string(r)));
        EXPECT_EQ(NombreJoueursSaisis(g), c.nombre);
    }
    TGrille pleine = GrilleEditeur();
    for (int r = 1; r <= kRangeesEditeur; ++r) pleine.Ecrire(1, r, "N");
    EXPECT_EQ(NombreJoueursSaisis(pleine), kRangeesEditeur);
    TGrille g = GrilleEditeur();
    g.Ecrire(1, 1, "A");
    g.Ecrire(1, 2, "B");
    // A non-integer in column 7 of a saved row makes JoueursDeGrille throw.
    g.Ecrire(7, 2, "x");
    EXPECT_THROW(JoueursDeGrille(g), EConversion);
}

}  // namespace
}  // namespace krt
