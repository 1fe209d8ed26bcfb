// La vérification à travers les fichiers : krt.ini relu à chaque appel, fichier équipe
// lu sur le disque, boîtes de message dans l'ordre où la commande les montre.
#include <gtest/gtest.h>

#include "logique/verify/outils_verif.h"
#include "orders/chargeverif.h"
#include "regles/fatigue.h"
#include "texte/erreurs.h"
#include "texte/fichiers.h"
#include "verify/verifequipe.h"

namespace krt {
namespace {

using test_verif::EquipeCorrecte;
using test_verif::Joueur;
using test_verif::TCasEquipe;
using test_verif::TDossierTemp;

class VerifDisque : public ::testing::Test {
protected:
    void SetUp() override {
        params_.RepIni = dossier_.Chemin() + "/";
        Fatigue("[FATIGUE]");
    }
    // Rewrites krt.ini as a championship section, then the header line, then the values line right
    // after it. This lets a test change the table or break the header between two calls.
    void Fatigue(const std::string& entete, const std::string& valeurs = "10,9,8,7,6,5,2,") {
        EcrireLignesFichier(dossier_.Chemin("krt.ini"), {"[CHAMP]", "D1", "[FIN]", entete, valeurs});
    }
    // Fichier équipe écrit comme le fait l'éditeur, à partir de la liste.
    std::string EcrireEquipe(const TTabJoueurBSN& joueurs) {
        // One section per player, numbered from 1. The competence line holds Niveau, Age, Abs, 0,
        // PF, 0, 0 in that order. Points_motivation=4 is the team motivation that ChargeVerif and
        // the motivation test read back.
        TLignes l = {"[GENERAL]",
                     "Nom_Champ=D1",
                     "Nom_Equipe=Les Essais",
                     "Numero_Equipe=9",
                     "Nom_Joueur=M",
                     "Adresse_email=m@x.fr",
                     "Nom_Stade=S",
                     "[CLUB]",
                     "Argent_caisse=1",
                     "Points_victoire=2",
                     "Points_motivation=4",
                     "Division=1",
                     "Derniere_journee=0",
                     "Avant_derniere_journee=0"};
        int n = 0;
        for (const auto& j : joueurs) {
            l.push_back("[Joueur_" + std::to_string(++n) + "]");
            l.push_back("joueur=" + j.Nom + "," + j.Position);
            l.push_back("competence=" + std::to_string(j.Niveau) + "," + std::to_string(j.Age) + "," +
                        std::to_string(j.Abs) + ",0," + std::to_string(j.PF) + ",0,0");
            l.push_back("Position_Jeu=0,0,0,0,0,0,0");
        }
        const std::string chemin = dossier_.Chemin("equipe.bsn");
        EcrireLignesFichier(chemin, l);
        return chemin;
    }
    // The message boxes are in Windows-1252 and are converted so they can be compared with UTF-8
    // literals.
    std::vector<std::string> Boites(const TVerification& v) {
        std::vector<std::string> b;
        for (const auto& t : v.Boites) b.push_back(Cp1252VersUtf8(t));
        return b;
    }

    TDossierTemp dossier_;
    TParametres params_;
};

// With the default table, level 12, age 9 and fatigue 7 give 9, and the second table gives 11. The
// header is also found inside "x [FATIGUE] x". A zero value throws EDivisionParZero. A header with
// no match throws EFormat with the shown text. A missing folder throws EFichierIntrouvable. Every
// result reflects the file on disk at the time of the call.
TEST_F(VerifDisque, NiveauFatigueRelitKrtIniAChaqueAppel) {
    TJoueurBSN j = Joueur("Durand", "DF", 12);
    j.Age = 9;
    j.PF = 7;
    EXPECT_EQ(NiveauFatigue(params_, j), 9);
    Fatigue("x [FATIGUE] x", "1,1,1,1,1,1,7");
    EXPECT_EQ(NiveauFatigue(params_, j), 11);
    Fatigue("[FATIGUE]", "1,1,1,1,1,1,0,");
    EXPECT_THROW(NiveauFatigue(params_, j), EDivisionParZero);
    Fatigue("[FATIG]");
    try {
        NiveauFatigue(params_, j);
        FAIL();
    } catch (const EFormat& e) {
        EXPECT_EQ(Cp1252VersUtf8(e.what()),
                  "Table de fatigue introuvable : krt.ini n'a pas de ligne de valeurs après [FATIGUE]");
    }
    params_.RepIni = dossier_.Chemin("absent/");
    EXPECT_THROW(NiveauFatigue(params_, j), EFichierIntrouvable);
}

// The goalkeeper at place 1 drops to 4. D1, ordered as MT at place 2, is lowered by fatigue to 9
// and then loses one point off its position, giving 8. Place 3 keeps 5. Eleven players are loaded.
TEST_F(VerifDisque, ChargeVerifAjusteLesNiveauxParLaFatigue) {
    TCasEquipe c = EquipeCorrecte();
    c.Joueurs[1].Niveau = 12;  // D1 : 12 − 7 div 2 = 9, et un point de moins au milieu
    c.Joueurs[1].Age = 9;
    c.Joueurs[1].PF = 7;
    c.Place(2).Position = "MT";
    c.Joueurs[0].PF = 7;  // G : 5 − 7 div 4 = 4
    c.Joueurs[0].Age = 30;
    const std::string fichier = EcrireEquipe(c.Joueurs);
    TEqMatch ordres = c.Ordres;
    TEqBSN entete;
    TTabJoueurBSN joueurs;
    EXPECT_EQ(ChargeVerif(params_, fichier, ordres, entete, joueurs), std::nullopt);
    EXPECT_EQ(ordres.Equipe.Joueurs[1].Niveau, 4);
    EXPECT_EQ(ordres.Equipe.Joueurs[2].Niveau, 8);
    EXPECT_EQ(ordres.Equipe.Joueurs[3].Niveau, 5);
    EXPECT_EQ(entete.PointsMotivation, 4);
    EXPECT_EQ(joueurs.size(), 11u);
}

// A player ordered twice gives first the box that ends the run, then the error list box.
TEST_F(VerifDisque, JoueurOrdonneDeuxFoisDonneLaBoitePuisLeCode3) {
    TCasEquipe c = EquipeCorrecte();
    c.Place(4).Nom = "D2";
    c.Place(4).Niveau = 1;
    // Sans ajustement, D2 garde ses niveaux du fichier d'ordres : 5 + 5 + 1 + 5 = 16 en défense
    const std::string fichier = EcrireEquipe(c.Joueurs);
    // VerifierUneEquipe reads the team file from disk itself, unlike VerifEquipe, which takes the
    // players in memory.
    const TVerification v = VerifierUneEquipe(params_, c.Ordres, fichier);
    EXPECT_FALSE(v.Ok);
    EXPECT_EQ(Boites(v), (std::vector<std::string>{"Joueur selectionné plusieurs fois - Fin d'execution",
                                                   "Erreurs présentes <Joueur 4 déjà sélectionné>"}));
}

TEST_F(VerifDisque, OrdresCorrectsUneSeuleBoite) {
    TCasEquipe c = EquipeCorrecte();
    const TVerification v = VerifierUneEquipe(params_, c.Ordres, EcrireEquipe(c.Joueurs));
    EXPECT_TRUE(v.Ok);
    EXPECT_EQ(Boites(v), (std::vector<std::string>{"Equipe correcte"}));
}

TEST_F(VerifDisque, MotivationDeLEquipeLueDansLeFichier) {
    TCasEquipe c = EquipeCorrecte();
    c.Ordres.Motivation = {0, 0, 2, 2, 1};  // 5 contre 4 dans le fichier
    const TVerification v = VerifierUneEquipe(params_, c.Ordres, EcrireEquipe(c.Joueurs));
    EXPECT_EQ(Boites(v), (std::vector<std::string>{"Erreurs présentes <PM supérieur au maximum utilisable>"}));
}

// With no player in the file, every place is unknown. Only the first 42 bytes of the single box
// are checked.
TEST_F(VerifDisque, EquipeSansJoueurTousInconnus) {
    TCasEquipe c = EquipeCorrecte();
    const TVerification v = VerifierUneEquipe(params_, c.Ordres, EcrireEquipe({}));
    ASSERT_EQ(v.Boites.size(), 1u);
    EXPECT_EQ(Cp1252VersUtf8(v.Boites[0]).substr(0, 42), "Erreurs présentes <Joueur 1 inconnu> <Jou");
}

TEST_F(VerifDisque, FichierEquipeAbsent) {
    TCasEquipe c = EquipeCorrecte();
    // A missing team file is reported by an exception, not by a box.
    EXPECT_THROW(VerifierUneEquipe(params_, c.Ordres, dossier_.Chemin("absent.bsn")), EFichierIntrouvable);
}

}  // namespace
}  // namespace krt
