#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <unistd.h>

#include "orders/recup.h"
#include "texte/cp1252.h"
#include "texte/erreurs.h"
#include "texte/fichiers.h"

using namespace krt;
namespace fs = std::filesystem;

namespace {

// Un dossier temporaire devenu dossier courant : les fichiers d'ordres s'y créent.
class Recup : public ::testing::Test {
protected:
    void SetUp() override {
        ancien_ = fs::current_path();
        char modele[] = "/tmp/krt-recup-XXXXXX";
        ASSERT_NE(::mkdtemp(modele), nullptr);
        racine_ = modele;
        dossier_ = racine_ / "courant";
        fs::create_directory(dossier_);
        fs::current_path(dossier_);
        p_.Championnat = "D1";
        p_.TypeJournee = "J";
        p_.NumJournee = "12";
    }
    void TearDown() override {
        fs::current_path(ancien_);
        fs::remove_all(racine_);
    }
    static std::string Lire(const fs::path& chemin) {
        std::ifstream f(chemin, std::ios::binary);
        return {std::istreambuf_iterator<char>(f), {}};
    }
    std::vector<std::string> Fichiers(const fs::path& dossier) const {
        std::vector<std::string> noms;
        for (const auto& e : fs::directory_iterator(dossier)) noms.push_back(e.path().filename().string());
        std::sort(noms.begin(), noms.end());
        return noms;
    }

    TParametres p_;
    fs::path ancien_, racine_, dossier_;
};

TEST_F(Recup, ExempleTravailleDeuxLignesExactement) {
    const TLignes texte = {"Bonjour l'arbitre,", "@Begin nr 7", "[GENERAL]", "", "# commentaire",
                           "Terrain=Domicile", "@End", "A bientot"};
    const TResultatRecup r = RecupOrdre(p_, texte);
    EXPECT_EQ(r.Ecrits, (std::vector<std::string>{"07D1J12.ord"}));
    EXPECT_TRUE(r.Refuses.empty());
    EXPECT_EQ(Lire("07D1J12.ord"), "[GENERAL]\r\nTerrain=Domicile\r\n");
    EXPECT_EQ(Fichiers(dossier_), (std::vector<std::string>{"07D1J12.ord"}));
}

TEST_F(Recup, FichierDOrdresColleEntierPerdSeulementSonCommentaire) {
    const std::string ordres = LireFichier(std::string(KRT_DONNEES) + "/courrier/7D1J12.ord");
    const TLignes lignes = DecouperLignes(ordres);
    ASSERT_EQ(lignes.size(), 35u);
    ASSERT_EQ(lignes[0].rfind(Ansi("#Fichier créé via KRT-Arbitre - "), 0), 0u);
    TLignes texte = {"Voici mes ordres :", "@Begin nr 7"};
    texte.insert(texte.end(), lignes.begin(), lignes.end());
    texte.push_back("@End");
    RecupOrdre(p_, texte);
    EXPECT_EQ(Lire("07D1J12.ord"), ordres.substr(ordres.find("\r\n") + 2));
}

TEST_F(Recup, NumeroDEquipeDeLaLigneDeDebut) {
    struct Cas { const char* ligne; const char* numero; };
    const Cas cas[] = {
        {"@Begin nr 7", "07"},   {"@Begin nr 12", "12"},    {"@Begin 5", "Begin 5"},
        {"@Begin nr ", ""},      {"@Begin nr", ""},         {"> @Begin nr 21", "21"},
        {"@Begin nr 7 ", "7 "},  {"@Begin nr 123", "123"},  {"@", ""},
        {"@B", "0B"},
    };
    for (const auto& c : cas) EXPECT_EQ(NumeroEquipeDe(c.ligne), c.numero) << c.ligne;
}

TEST_F(Recup, NomsSansNumeroEtSansR) {
    RecupOrdre(p_, {"@Begin nr ", "a=1", "@End", "@Begin 5", "b=2", "@End"});
    EXPECT_EQ(Lire("D1J12.ord"), "a=1\r\n");
    EXPECT_EQ(Lire("Begin 5D1J12.ord"), "b=2\r\n");
}

TEST_F(Recup, CourrierCiteGardeSesMarqueursEtSonPrefixe) {
    RecupOrdre(p_, {"> @Begin nr 7", "> [GENERAL]", ">", "> Terrain=Domicile", "> @End", "> fin"});
    EXPECT_EQ(Lire("07D1J12.ord"), "> @Begin nr 7\r\n> [GENERAL]\r\n>\r\n> Terrain=Domicile\r\n");
}

TEST_F(Recup, DeuxBlocsPourUneEquipeLeDernierGagne) {
    const TResultatRecup r =
        RecupOrdre(p_, {"@Begin nr 7", "premier", "@End", "entre", "@Begin nr 7", "second", "@End"});
    EXPECT_EQ(r.Ecrits.size(), 2u);
    EXPECT_EQ(Lire("07D1J12.ord"), "second\r\n");
}

TEST_F(Recup, BlocSansFinVaJusquAuBoutEtTexteSansDebutNeCreeRien) {
    RecupOrdre(p_, {"@Begin nr 9", "x=1", "@Begin nr 8", "y=2"});
    EXPECT_EQ(Lire("09D1J12.ord"), "x=1\r\ny=2\r\n");
    EXPECT_EQ(Fichiers(dossier_).size(), 1u);
    fs::remove("09D1J12.ord");
    EXPECT_TRUE(RecupOrdre(p_, {"Rien", "@End", "ici"}).Ecrits.empty());
    EXPECT_TRUE(RecupOrdre(p_, {}).Ecrits.empty());
    EXPECT_TRUE(Fichiers(dossier_).empty());
}

TEST_F(Recup, NumerosDangereuxRefusesLesAutresBlocsEcrits) {
    const TLignes texte = {"@Begin nr ../x", "a=1", "@End", "@Begin nr 7", "b=2", "@End",
                           "@Begin nr a/b", "c=3", "@End", "@Begin nr ..", "d=4", "@End",
                           "@Begin nr a\\b", "e=5", "@End", "@Begin nr 1\x01", "f=6", "@End",
                           "@Begin nr 12", "g=7", "@End"};
    const TResultatRecup r = RecupOrdre(p_, texte);
    EXPECT_EQ(r.Ecrits, (std::vector<std::string>{"07D1J12.ord", "12D1J12.ord"}));
    EXPECT_EQ(r.Refuses, (std::vector<std::string>{"../x", "a/b", "..", "a\\b", "1\x01"}));
    EXPECT_EQ(Fichiers(dossier_), (std::vector<std::string>{"07D1J12.ord", "12D1J12.ord"}));
    EXPECT_EQ(Fichiers(racine_), (std::vector<std::string>{"courant"}));
    const std::string message = MessageBlocsRefuses(r.Refuses);
    EXPECT_NE(message.find("\"../x\""), std::string::npos);
    EXPECT_NE(message.find("\"1?\""), std::string::npos);  // le contrôle n'est pas affiché tel quel
    EXPECT_EQ(message.find(Ansi("Bloc d'ordres ignoré : le numéro d'équipe \"../x\" ne peut pas servir "
                                "de nom de fichier.")),
              0u);
    EXPECT_TRUE(MessageBlocsRefuses({}).empty());
}

TEST_F(Recup, NumerosSurs) {
    for (const char* sur : {"07", "12", "", "Begin 5", "0.", "...", "a.b", "\xE9t\xE9"})
        EXPECT_TRUE(NumeroEquipeSur(sur)) << sur;
    for (const char* dangereux : {".", "..", "/", "a/b", "\\", "x\ty", "x\x7F", "x\x81", "\x1B"})
        EXPECT_FALSE(NumeroEquipeSur(dangereux)) << dangereux;
}

TEST_F(Recup, FichierImpossibleACreerArreteLaRecuperation) {
    fs::create_directory("12D1J12.ord");  // un dossier à la place du fichier : le remplacement échoue
    EXPECT_THROW(RecupOrdre(p_, {"@Begin nr 7", "a=1", "@End", "@Begin nr 12", "b=2", "@End",
                                 "@Begin nr 21", "c=3", "@End"}),
                 EEntreeSortie);
    EXPECT_EQ(Lire("07D1J12.ord"), "a=1\r\n");
    EXPECT_FALSE(fs::exists("21D1J12.ord"));
    EXPECT_EQ(Fichiers(dossier_), (std::vector<std::string>{"07D1J12.ord", "12D1J12.ord"}));
}

}  // namespace
