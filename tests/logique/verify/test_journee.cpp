// Le tableau de la journée sur un championnat d'essai qui montre chaque état, et sur exemple/.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/time.h>

#include <filesystem>
#include <map>

#include "config/ini.h"
#include "logique/verify/outils_verif.h"
#include "orders/eqmatch.h"
#include "regles/textes.h"
#include "texte/cp1252.h"
#include "texte/erreurs.h"
#include "texte/fichiers.h"
#include "verify/journee.h"
#include "verify/textes.h"
#include "verify/verifequipe.h"

namespace krt {
namespace {

namespace fs = std::filesystem;
using test_verif::TDossierTemp;

// Date de modification posée à la main (git ne garde pas les dates).
void Dater(const std::string& chemin, long secondes) {
    // Access and modification times are both set to the given second, with zero microseconds.
    const timeval t[2] = {{secondes, 0}, {secondes, 0}};
    ASSERT_EQ(::utimes(chemin.c_str(), t), 0) << chemin;
}

// Tout le contenu d'un dossier, octets et dates : rien ne doit changer.
std::map<std::string, std::pair<std::string, fs::file_time_type>> Photo(const std::string& dossier) {
    std::map<std::string, std::pair<std::string, fs::file_time_type>> p;
    // Only regular files are kept, keyed by path, so comparing two snapshots ignores iteration
    // order.
    for (const auto& e : fs::recursive_directory_iterator(dossier))
        if (e.is_regular_file()) p[e.path().string()] = {LireFichier(e.path().string()), e.last_write_time()};
    return p;
}

// Each test gets a fresh copy of the test championship, with dates set so that 09D1J12.ord is
// newer than 9D1J12.ord for team 09.
class Journee : public ::testing::Test {
protected:
    void SetUp() override {
        fs::copy(std::string(KRT_DONNEES) + "/journee", dossier_.Chemin(), fs::copy_options::recursive);
        Dater(Chemin("9D1J12.ord"), 1000);
        Dater(Chemin("09D1J12.ord"), 2000);
        params_.RepIni = dossier_.Chemin();
        LireReglages(params_, LireLignesFichier(Chemin("krt.ini")));
        params_.RepIni = dossier_.Chemin();  // [REP] du fichier d'essai remplacé
    }
    std::string Chemin(const std::string& nom) const { return dossier_.Chemin(nom); }
    // The third TableauJournee argument defaults to 1 here; the test comparing 1 and 2 expects
    // identical tables.
    std::vector<TLigneJournee> Tableau(unsigned fils = 1) const {
        return TableauJournee(params_, dossier_.Chemin(), fils);
    }
    static std::string Messages(const TLigneJournee& l) {
        std::string t;
        // Messages are joined with " | " after converting each from Windows-1252, giving one
        // comparable string per line.
        for (const auto& m : l.Messages) t += (t.empty() ? "" : " | ") + Cp1252VersUtf8(m);
        return t;
    }
    // Ce que montre la commande "Vérification" sur les mêmes fichiers.
    std::vector<std::string> Verification(const std::string& ordres, const std::string& equipe) const {
        return VerifierUneEquipe(params_, ChargementEq(ordres), equipe).Boites;
    }

    TDossierTemp dossier_;
    TParametres params_;
};

TEST_F(Journee, UnEtatParEquipe) {
    const auto lignes = Tableau();
    const std::string d = dossier_.Chemin(), e = d + "equipes/";
    struct Attendu {
        const char* numero;
        const char* nom;
        TEtatJournee etat;
        std::string ordres;
        std::vector<std::string> equipes;
        std::string messages;
    };
    // Expected lines in table order; when a team's orders cannot be read its team files are left
    // empty, while duplicate team files are all listed and the team counts as having none.
    const std::vector<Attendu> attendus = {
        {"01", "Les Canaris", TEtatJournee::Correcte, d + "1D1J12.ord", {e + "canaris.bsn"}, "Equipe correcte"},
        {"02",
         "Olympique Vétérans",
         TEtatJournee::Erreurs,
         d + "02D1J12.ord",
         {e + "veterans.bsn"},
         "Erreurs présentes <Joueur 4 inconnu> <1 AV dans l'équipe> <Règle de la balance non respectée>"},
        {"03",
         "Sans Ordres",
         TEtatJournee::SansOrdres,
         "",
         {e + "sansordres.bsn"},
         "Aucun fichier d'ordres 3D1J12.ord ni 03D1J12.ord dans " + d},
        {"04",
         "Sans Equipe",
         TEtatJournee::EquipeIntrouvable,
         d + "4D1J12.ord",
         {},
         "Aucun fichier équipe de numéro 4 dans " + e},
        {"05",
         "Deux Equipes",
         TEtatJournee::EquipeIntrouvable,
         d + "5D1J12.ord",
         {e + "DEUX_B.BSN", e + "deux_a.bsn"},
         "Plusieurs fichiers équipe de numéro 5 : " + e + "DEUX_B.BSN, " + e + "deux_a.bsn"},
        {"06",
         "Ordres Abimes",
         TEtatJournee::Illisible,
         d + "6D1J12.ord",
         {},
         "'cinq' n'est pas une valeur entière correcte"},
        {"07",
         "Equipe Abimee",
         TEtatJournee::Illisible,
         d + "7D1J12.ord",
         {e + "abimee.bsn"},
         "Fichier équipe " + e + "abimee.bsn : ligne [CLUB] introuvable"},
        {"08",
         "Doublon",
         TEtatJournee::Erreurs,
         d + "8D1J12.ord",
         {e + "doublon.bsn"},
         "Joueur selectionné plusieurs fois - Fin d'execution | Erreurs présentes <Joueur 11 déjà sélectionné>"},
        {"09",
         "Deux Ordres",
         TEtatJournee::Correcte,
         d + "09D1J12.ord",
         {e + "deuxordres.bsn"},
         "Equipe correcte"},
    };
    ASSERT_EQ(lignes.size(), attendus.size());
    for (std::size_t i = 0; i < lignes.size(); ++i) {
        const auto& l = lignes[i];
        const auto& a = attendus[i];
        SCOPED_TRACE(a.numero);
        EXPECT_EQ(l.Equipe.Numero, a.numero);
        EXPECT_EQ(Cp1252VersUtf8(l.Equipe.Nom), a.nom);
        EXPECT_EQ(l.Etat, a.etat);
        EXPECT_EQ(l.FichierOrdres, a.ordres);
        EXPECT_EQ(l.FichiersEquipe, a.equipes);
        EXPECT_EQ(Messages(l), a.messages);
        // Only team 09, at index 8, has both the padded and the unpadded order file.
        EXPECT_EQ(l.DeuxFichiersOrdres, i == 8);
    }
    EXPECT_EQ(lignes[8].AutreFichierOrdres, d + "9D1J12.ord");
    // Counts: 01 and 09 correct, 02 and 08 with errors, 03 without orders, 04 and 05 without a
    // team file, 06 and 07 unreadable.
    EXPECT_EQ(Cp1252VersUtf8(TexteDecompte(Decompte(lignes))),
              "9 équipes : 2 correctes, 2 avec erreurs, 1 sans ordres, 2 sans fichier équipe, 2 illisibles");
}

TEST_F(Journee, MemesMessagesQueLaCommandeVerification) {
    const auto lignes = Tableau();
    for (const auto& l : lignes) {
        // Only lines where both the orders and the team file were loaded can be checked against
        // the command.
        if (l.Etat != TEtatJournee::Correcte && l.Etat != TEtatJournee::Erreurs) continue;
        SCOPED_TRACE(l.Equipe.Numero);
        EXPECT_EQ(l.Messages, Verification(l.FichierOrdres, l.FichiersEquipe.at(0)));
    }
    // Et l'erreur de chargement est celle que la commande lève.
    try {
        // Index 6 is team 07, whose team file cannot be loaded; the command must throw, and its
        // message must be the line's only message.
        Verification(lignes[6].FichierOrdres, lignes[6].FichiersEquipe.at(0));
        ADD_FAILURE() << "chargement attendu en échec";
    } catch (const EKrt& e) {
        EXPECT_EQ(lignes[6].Messages, std::vector<std::string>{e.what()});
    }
}

TEST_F(Journee, LePlusRecentDesDeuxFichiersDOrdres) {
    // Dating 9D1J12.ord after 09D1J12.ord makes it the chosen file, and its content has errors.
    Dater(Chemin("9D1J12.ord"), 3000);
    auto l = Tableau()[8];
    EXPECT_EQ(l.FichierOrdres, Chemin("9D1J12.ord"));
    EXPECT_EQ(l.Etat, TEtatJournee::Erreurs);
    EXPECT_TRUE(l.DeuxFichiersOrdres);
    // Le nom de DonneNom seul, puis le nom du courrier seul.
    fs::remove(Chemin("09D1J12.ord"));
    l = Tableau()[8];
    EXPECT_EQ(l.FichierOrdres, Chemin("9D1J12.ord"));
    EXPECT_FALSE(l.DeuxFichiersOrdres);
    // After the rename only the padded name exists, so it is chosen and no second file is
    // reported.
    fs::rename(Chemin("9D1J12.ord"), Chemin("09D1J12.ord"));
    l = Tableau()[8];
    EXPECT_EQ(l.FichierOrdres, Chemin("09D1J12.ord"));
    EXPECT_FALSE(l.DeuxFichiersOrdres);
}

TEST_F(Journee, DeuxFilsMemeTableauEtRienNEstEcrit) {
    const auto avant = Photo(dossier_.Chemin());
    // The same table is built with 1 and then 2 as the last argument; state, messages and
    // Empreinte must match line by line.
    const auto un = Tableau(1), deux = Tableau(2);
    ASSERT_EQ(un.size(), deux.size());
    for (std::size_t i = 0; i < un.size(); ++i) {
        EXPECT_EQ(un[i].Etat, deux[i].Etat);
        EXPECT_EQ(un[i].Messages, deux[i].Messages);
        EXPECT_EQ(un[i].Empreinte, deux[i].Empreinte);
    }
    // The snapshot compares bytes and modification dates, so building the table must not touch any
    // file.
    EXPECT_EQ(Photo(dossier_.Chemin()), avant);
}

TEST_F(Journee, TableDeFatigueAbsenteCommeLaCommande) {
    // This krt.ini keeps two teams but gives no fatigue table.
    EcrireLignesFichier(Chemin("krt.ini"), {"[CHAMP]", "D1", "[FIN]", "[MAIL]", "01,\"Les Canaris\",c@x,",
                                            "03,\"Sans Ordres\",s@x,", "[FIN MAIL]"});
    const auto lignes = Tableau(2);
    ASSERT_EQ(lignes.size(), 2u);
    EXPECT_EQ(lignes[0].Etat, TEtatJournee::Illisible);
    // A team with orders cannot be verified without the table and shows the command's message,
    // while a team without orders is unaffected.
    EXPECT_EQ(lignes[0].Messages, std::vector<std::string>{textes_verif::FatigueAbsente()});
    EXPECT_EQ(lignes[1].Etat, TEtatJournee::SansOrdres);
}

TEST_F(Journee, KrtIniOuListeIllisible) {
    EcrireLignesFichier(Chemin("krt.ini"), {"[CHAMP]", "D1", "[FIN]", "[MAIL]", "01,\"A\",a@x,"});
    // A [MAIL] section never closed by [FIN MAIL] makes the whole table fail with EFormat, and a
    // missing krt.ini with EFichierIntrouvable, rather than giving a state per team.
    EXPECT_THROW(Tableau(), EFormat);
    fs::remove(Chemin("krt.ini"));
    EXPECT_THROW(Tableau(), EFichierIntrouvable);
}

TEST_F(Journee, DossierDesEquipesAbsent) {
    fs::rename(Chemin("equipes"), Chemin("ailleurs"));
    const auto lignes = Tableau();
    EXPECT_EQ(lignes[0].Etat, TEtatJournee::EquipeIntrouvable);
    // Without the team folder, a team with orders reports the folder as unreadable, while a team
    // without orders is still reported as having none.
    EXPECT_EQ(Messages(lignes[0]),
              "Dossier des équipes " + Chemin("equipes/") + " illisible : Fichier introuvable");
    EXPECT_EQ(lignes[2].Etat, TEtatJournee::SansOrdres);
}

TEST_F(Journee, FichiersQuiNeSontPasDesFichiersOrdinaires) {
    // Un tube nommé comme des ordres ou comme un fichier équipe bloquerait la lecture : il ne compte pas.
    ASSERT_EQ(::mkfifo(Chemin("3D1J12.ord").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(Chemin("equipes/tube.bsn").c_str(), 0600), 0);
    // A directory named as the padded order file does not count either, so team 03 still has no
    // orders.
    fs::create_directory(Chemin("03D1J12.ord"));
    // The FIFO named as a team file is ignored, but a link to a regular team file is followed and
    // counted as a second team file for team 1.
    fs::create_symlink(Chemin("equipes/canaris.bsn"), Chemin("equipes/lien.bsn"));
    const auto lignes = Tableau(2);
    EXPECT_EQ(lignes[2].Etat, TEtatJournee::SansOrdres);
    // Un lien vers un fichier équipe en est un : l'équipe 1 en a maintenant deux.
    EXPECT_EQ(lignes[0].Etat, TEtatJournee::EquipeIntrouvable);
    EXPECT_EQ(lignes[0].FichiersEquipe,
              (std::vector<std::string>{Chemin("equipes/canaris.bsn"), Chemin("equipes/lien.bsn")}));
}

TEST(JourneeRegles, DossierDesEquipesEtNomsDesOrdres) {
    struct Cas {
        const char* repIni;
        const char* repEquipes;
        const char* attendu;
    };
    // RepEquipes is joined to RepIni with one trailing '/', used alone when absolute, left as
    // RepIni when empty, and kept relative when RepIni is empty.
    const Cas cas[] = {
        {"/championnat/", "equipes", "/championnat/equipes/"},
        {"/championnat/", "equipes/", "/championnat/equipes/"},
        {"/championnat/", "./", "/championnat/./"},
        {"/championnat/", "", "/championnat/"},
        {"/championnat/", "/autre/equipes", "/autre/equipes/"},
        {"", "equipes", "equipes/"},
    };
    for (const auto& c : cas) {
        TParametres p;
        p.RepIni = c.repIni;
        p.RepEquipes = c.repEquipes;
        // RepSauvegarde gets the same value so DossierJournee is held to the same expected folder.
        p.RepSauvegarde = c.repEquipes;
        EXPECT_EQ(DossierEquipes(p), c.attendu) << c.repIni << " + " << c.repEquipes;
        EXPECT_EQ(DossierJournee(p), c.attendu) << c.repIni << " + " << c.repEquipes;
    }
    TParametres p;
    p.Championnat = "D1";
    p.TypeJournee = "C";
    p.NumJournee = "3";
    using P = std::pair<std::string, std::string>;
    // NomsOrdres gives the unpadded and the two-character padded names; "07" and "7" give the same
    // pair, two characters are left as they are, and "A" is padded to "0A".
    EXPECT_EQ(NomsOrdres(p, "07"), P("7D1C3.ord", "07D1C3.ord"));
    EXPECT_EQ(NomsOrdres(p, "7"), P("7D1C3.ord", "07D1C3.ord"));
    EXPECT_EQ(NomsOrdres(p, "12"), P("12D1C3.ord", "12D1C3.ord"));
    EXPECT_EQ(NomsOrdres(p, "A"), P("AD1C3.ord", "0AD1C3.ord"));
    EXPECT_EQ(NumeroNormalise("007"), "7");
    // Leading zeros are dropped from "007", but "7a" comes back unchanged.
    EXPECT_EQ(NumeroNormalise("7a"), "7a");
}

TEST(JourneeExemple, EquipesCorrectesEtFautives) {
    TDossierTemp dossier;
    for (const auto& e : fs::directory_iterator(KRT_EXEMPLE))
        fs::copy(e.path(), dossier.Chemin(e.path().filename()));
    TParametres p;
    // Here RepIni is only set after reading the settings, pointing the example at its copy.
    LireReglages(p, LireLignesFichier(dossier.Chemin("krt.ini")));
    p.RepIni = dossier.Chemin();
    const auto lignes = TableauJournee(p, dossier.Chemin(), 2);
    ASSERT_EQ(lignes.size(), 3u);
    for (const auto& l : lignes) {
        SCOPED_TRACE(l.Equipe.Numero);
        ASSERT_EQ(l.FichiersEquipe.size(), 1u);
        // Each example team must show exactly what the verification command shows on the same
        // files.
        EXPECT_EQ(l.Messages, VerifierUneEquipe(p, ChargementEq(l.FichierOrdres), l.FichiersEquipe[0]).Boites);
    }
    const TDecompte d = Decompte(lignes);
    EXPECT_GE(d.Correctes, 1);
    EXPECT_GE(d.Erreurs, 1);
    // The three example teams are all either correct or with errors, with at least one of each.
    EXPECT_EQ(d.Correctes + d.Erreurs, 3);
}

}  // namespace
}  // namespace krt
