// Les fichiers d'ordres du championnat d'exemple sont ceux que l'écrivain produit.
// Pour les refaire après un changement voulu : KRT_REGENERER_EXEMPLE=1 tests_logique
// --gtest_filter='ExempleOrdres.*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "config/ini.h"
#include "orders/chargeverif.h"
#include "orders/eqmatch.h"
#include "orders/ordres.h"
#include "texte/cp1252.h"
#include "texte/fichiers.h"
#include "verify/verifequipe.h"

using namespace krt;

namespace {

// KRT_EXEMPLE comes from the build as a directory path; the added slash lets file names be
// appended directly.
const std::string kExemple = KRT_EXEMPLE "/";

TParametres ParamsExemple() {
    TParametres p;
    p.RepIni = kExemple;
    LitIni(p);
    p.RepIni = kExemple;  // la table de fatigue est lue ici, pas dans le [REP] de l'exemple
    return p;
}

// Example team 7 plays at home without offside, with eleven players already in line order; levels
// are given as strings, the form the writer takes.
TOrdres Canaris() {
    TOrdres o;
    o.NomEquipe = "Les Canaris";
    o.NumeroEquipe = "7";
    o.Terrain = kDomicile;
    o.Style = kSansHorsJeu;
    o.Domicile = {"2", "2", "2"};
    o.JeuDur = {"0", "0", "2", "1", "1"};
    o.Motivation = {"1", "1", "1"};
    o.Penalty = "Martin";
    o.Joueurs = {{{"Durand", "GB", "7"},
                  {"Petit", "LB", "6"},
                  {"Girard", "DF", "6"},
                  {"Moreau", "DF", "5"},
                  {"Bonnet", "DF", "5"},
                  {"Martin", "MT", "7"},
                  {"Fournier", "MT", "6"},
                  {"Lambert", "MT", "5"},
                  {"Blanc", "AV", "7"},
                  {Ansi("Guérin"), "AV", "6"},
                  {"Mercier", "AV", "6"}}};
    return o;
}

// A l'extérieur, hors-jeu, sans libéro ; joueurs dans l'ordre où l'arbitre les a pris.
TOrdres Racing() {
    TOrdres o;
    o.NomEquipe = Ansi("Racing Côte Sud");
    o.NumeroEquipe = "21";
    o.Terrain = kExterieur;
    o.Style = kHorsJeu;
    // Domicile is left unset for this away team.
    o.JeuDur = {"2", "0", "3", "3", "2"};
    o.Motivation = {"2", "2", "2"};
    o.Penalty = "Colin";
    o.Joueurs = {{{"Mathieu", "GB", "6"},
                  {"Arnaud", "DF", "6"},
                  {"Martinez", "DF", "5"},
                  {"Renard", "MT", "6"},
                  {"Colin", "AV", "7"},
                  {Ansi("Gérard"), "DF", "5"},
                  {"Schmitt", "MT", "6"},
                  {"Vidal", "AV", "5"},
                  {"Roche", "DF", "4"},
                  {"Roy", "MT", "5"},
                  {"Caron", "AV", "5"}}};
    return o;
}

// Plusieurs fautes : défenseur au but, libéro avec hors-jeu, joueur absent, joueur
// inconnu, un seul avant, trop de jeu dur, pas de tireur de penalty, lignes déséquilibrées.
TOrdres Veterans() {
    TOrdres o;
    o.NomEquipe = Ansi("Olympique Vétéran");
    o.NumeroEquipe = "12";
    o.Terrain = kDomicile;
    o.Style = kHorsJeu;
    o.Domicile = {"2", "2", "0"};
    o.JeuDur = {"2", "2", "4", "4", "0"};
    o.Motivation = {"1", "1", "0"};
    o.Joueurs = {{{"Leroy", "GB", "4"},
                  {"Muller", "LB", "4"},
                  {"Lefebvre", "DF", "6"},
                  {"Garnier", "DF", "5"},
                  {"Henry", "DF", "4"},
                  {Ansi("François"), "MT", "6"},
                  {"Legrand", "MT", "6"},
                  {"Gauthier", "MT", "5"},
                  {"Perrin", "MT", "4"},
                  {"Dupuis", "MT", "5"},
                  {"Robin", "AV", "7"}}};
    return o;
}

// Ties each set of orders to the team file it is checked against and to the single report line
// expected from that check.
struct TExemple {
    TOrdres Ordres;
    const char* Equipe;
    const char* Rapport;  // ce que la vérification montre
};

// Two correct teams and one with faults; the faulty team's report lists every fault inside one
// string, in the order the verification emits them.
std::vector<TExemple> Exemples() {
    return {{Canaris(), "equipe07.bsn", "Equipe correcte"},
            {Racing(), "equipe21.bsn", "Equipe correcte"},
            {Veterans(), "equipe12.bsn",
             "Erreurs présentes <Pts bonus trop élevés> <Absence de tireur de pénalty>"
             " <Joueur 1 non GB> <Présence d'un LB - Tactique HJ> <Joueur 4 indisponible>"
             " <Joueur 10 inconnu> <0 GB dans l'équipe> <1 AV dans l'équipe>"
             " <Règle de la balance non respectée>"}};
}

}  // namespace

TEST(ExempleOrdres, FichiersEcritsParLEcrivain) {
    const TParametres p = ParamsExemple();
    // DonneNom builds the order file name from the team number and the loaded parameters; this
    // checks the name that the loops below rely on.
    ASSERT_EQ(DonneNom(p, "7"), "7D1J12.ord");
    const bool regenerer = std::getenv("KRT_REGENERER_EXEMPLE") != nullptr;
    for (const auto& e : Exemples()) {
        const std::string chemin = kExemple + DonneNom(p, e.Ordres.NumeroEquipe);
        // With the variable set, the files are written first (an empty result means success) and
        // then compared like on any other run, so a regeneration also checks itself.
        if (regenerer) {
            EXPECT_EQ(EcrireOrdres(chemin, e.Ordres, p), "");
        }
        // The bytes on disk must equal the writer's lines joined, so any change in the writer
        // shows up here.
        EXPECT_EQ(LireFichier(chemin), JoindreLignes(LignesOrdres(e.Ordres, p).Lignes)) << chemin;
    }
}

TEST(ExempleOrdres, NiveauxEcritsSontCeuxDeLaFatigue) {
    const TParametres p = ParamsExemple();
    for (const auto& e : Exemples()) {
        const std::string fichier = kExemple + DonneNom(p, e.Ordres.NumeroEquipe);
        const TEqMatch lu = ChargementEq(fichier);
        TEqMatch ajuste = lu;
        TEqBSN entete;
        TTabJoueurBSN joueurs;
        // The call is expected to return false. ChargeVerif may change levels in ajuste from the
        // team file, so equal levels afterwards mean the example files already hold the levels
        // after fatigue.
        EXPECT_FALSE(ChargeVerif(p, kExemple + e.Equipe, ajuste, entete, joueurs));
        EXPECT_EQ(entete.NomEquipe, e.Ordres.NomEquipe);
        for (int n = 1; n <= 11; ++n)
            EXPECT_EQ(ajuste.Equipe.Joueurs[n].Niveau, lu.Equipe.Joueurs[n].Niveau)
                << fichier << " " << lu.Equipe.Joueurs[n].Nom;
    }
}

TEST(ExempleOrdres, VerificationDesOrdresDExemple) {
    const TParametres p = ParamsExemple();
    for (const auto& e : Exemples()) {
        const TEqMatch ordres = ChargementEq(kExemple + DonneNom(p, e.Ordres.NumeroEquipe));
        const TVerification v = VerifierUneEquipe(p, ordres, kExemple + e.Equipe);
        // Each example must yield exactly one box, equal to the expected report.
        EXPECT_EQ(v.Boites, std::vector<std::string>{Ansi(e.Rapport)}) << e.Equipe;
    }
}
