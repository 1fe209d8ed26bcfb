/*
 * Checks RecupOrdre, which cuts pasted mail text into order files: each block from an "@Begin nr
 * N" line to "@End" becomes the file N plus championship, journey type, number and ".ord", with
 * its lines ended by CRLF, written in the folder passed as argument. The Recup fixture builds a
 * mkdtemp root with a "courant" subfolder and makes that subfolder the current directory, so the
 * relative names read through Lire point at the written folder; TearDown goes back to the old
 * directory before deleting the root. Each result sorts blocks into written, refused, skipped,
 * kept, unchanged and replaced lists, which MessageRecup turns into text. Optional callbacks
 * report progress and can stop the run, or answer a single question about replacing orders that
 * were corrected since, whose old bytes THistoriqueOrdres keeps.
 */
#include <gtest/gtest.h>
#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "orders/historique.h"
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
        // mkdtemp fills in the XXXXXX part of modele, and ASSERT_NE stops the test if no folder
        // could be made.
        ASSERT_NE(::mkdtemp(modele), nullptr);
        racine_ = modele;
        // Keeping the written folder one level below the root lets tests check that nothing
        // appears next to it, for example through "../x".
        dossier_ = racine_ / "courant";
        fs::create_directory(dossier_);
        fs::current_path(dossier_);
        p_.Championnat = "D1";
        p_.TypeJournee = "J";
        p_.NumJournee = "12";
    }
    void TearDown() override {
        // Leave the folder first so the process is not sitting inside a directory that is about to
        // be removed.
        fs::current_path(ancien_);
        fs::remove_all(racine_);
    }
    // Binary mode, so CRLF endings are compared exactly.
    static std::string Lire(const fs::path& chemin) {
        std::ifstream f(chemin, std::ios::binary);
        return {std::istreambuf_iterator<char>(f), {}};
    }
    std::vector<std::string> Fichiers(const fs::path& dossier) const {
        std::vector<std::string> noms;
        // Le dossier de l'historique des ordres n'est pas un fichier d'ordres.
        for (const auto& e : fs::directory_iterator(dossier))
            if (e.path().filename() != "historique") noms.push_back(e.path().filename().string());
        // Sorted so comparisons do not depend on the order of the directory listing.
        std::sort(noms.begin(), noms.end());
        return noms;
    }

    // Le dossier donné à la récupération, avec son "/" final.
    std::string D() const { return dossier_.string() + "/"; }

    TParametres p_;
    fs::path ancien_, racine_, dossier_;
};

TEST_F(Recup, ExempleTravailleDeuxLignesExactement) {
    const TLignes texte = {"Bonjour l'arbitre,", "@Begin nr 7",      "[GENERAL]", "",
                           "# commentaire",      "Terrain=Domicile", "@End",      "A bientot"};
    const TResultatRecup r = RecupOrdre(p_, texte, D());
    // Only the lines between the markers are kept, minus the empty line and the "#" comment; the
    // single-digit number 7 becomes "07".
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
    RecupOrdre(p_, texte, D());
    // A whole order file pasted inside a block is kept byte for byte except its first "#" line, so
    // the expected text is everything after the first CRLF.
    EXPECT_EQ(Lire("07D1J12.ord"), ordres.substr(ordres.find("\r\n") + 2));
}

TEST_F(Recup, NumeroDEquipeDeLaLigneDeDebut) {
    struct Cas {
        const char* ligne;
        const char* numero;
    };
    // A one-character number gets a leading "0" (7 gives "07", "B" gives "0B") and longer ones are
    // kept ("123"); without "Begin nr" the text after "@" is used ("Begin 5"); blanks around it
    // and anything before "@" are dropped.
    const Cas cas[] = {
        {"@Begin nr 7", "07"},  {"@Begin nr 12", "12"},   {"@Begin 5", "Begin 5"},
        {"@Begin nr ", ""},     {"@Begin nr", ""},        {"> @Begin nr 21", "21"},
        {"@Begin nr 7 ", "07"}, {"@Begin nr 123", "123"}, {"@", ""},
        {"@B", "0B"},
    };
    for (const auto& c : cas) EXPECT_EQ(NumeroEquipeDe(c.ligne), c.numero) << c.ligne;
}

TEST_F(Recup, NomsSansNumeroEtSansR) {
    // An empty number gives "D1J12.ord", and "Begin 5" is used unchanged as the start of the file
    // name.
    RecupOrdre(p_, {"@Begin nr ", "a=1", "@End", "@Begin 5", "b=2", "@End"}, D());
    EXPECT_EQ(Lire("D1J12.ord"), "a=1\r\n");
    EXPECT_EQ(Lire("Begin 5D1J12.ord"), "b=2\r\n");
}

TEST_F(Recup, CourrierCiteGardeSesMarqueursEtSonPrefixe) {
    // In a quoted block the "> @Begin" line and the ">" prefixes are written, while "> @End"
    // closes the block and is not written.
    RecupOrdre(p_, {"> @Begin nr 7", "> [GENERAL]", ">", "> Terrain=Domicile", "> @End", "> fin"}, D());
    EXPECT_EQ(Lire("07D1J12.ord"), "> @Begin nr 7\r\n> [GENERAL]\r\n>\r\n> Terrain=Domicile\r\n");
}

TEST_F(Recup, DeuxBlocsPourUneEquipeLeDernierGagne) {
    const TResultatRecup r =
        RecupOrdre(p_, {"@Begin nr 7", "premier", "@End", "entre", "@Begin nr 7", "second", "@End"}, D());
    // Both blocks count as written, but the file holds the later one.
    EXPECT_EQ(r.Ecrits.size(), 2u);
    EXPECT_EQ(Lire("07D1J12.ord"), "second\r\n");
}

TEST_F(Recup, BlocSansFinVaJusquAuBoutEtTexteSansDebutNeCreeRien) {
    // Without "@End" the block runs to the end of the text; the second "@Begin" line opens no new
    // file and is not written.
    RecupOrdre(p_, {"@Begin nr 9", "x=1", "@Begin nr 8", "y=2"}, D());
    EXPECT_EQ(Lire("09D1J12.ord"), "x=1\r\ny=2\r\n");
    EXPECT_EQ(Fichiers(dossier_).size(), 1u);
    fs::remove("09D1J12.ord");
    // An "@End" with no start, or an empty text, writes nothing.
    EXPECT_TRUE(RecupOrdre(p_, {"Rien", "@End", "ici"}, D()).Ecrits.empty());
    EXPECT_TRUE(RecupOrdre(p_, {}, D()).Ecrits.empty());
    EXPECT_TRUE(Fichiers(dossier_).empty());
}

TEST_F(Recup, NumerosDangereuxRefusesLesAutresBlocsEcrits) {
    // Numbers with a path separator, "..", or a control byte are refused and listed in Refuses in
    // text order, and the valid blocks between them are still written.
    const TLignes texte = {"@Begin nr ../x", "a=1", "@End", "@Begin nr 7",     "b=2", "@End",
                           "@Begin nr a/b",  "c=3", "@End", "@Begin nr ..",    "d=4", "@End",
                           "@Begin nr a\\b", "e=5", "@End", "@Begin nr 1\x01", "f=6", "@End",
                           "@Begin nr 12",   "g=7", "@End"};
    const TResultatRecup r = RecupOrdre(p_, texte, D());
    EXPECT_EQ(r.Ecrits, (std::vector<std::string>{"07D1J12.ord", "12D1J12.ord"}));
    EXPECT_EQ(r.Refuses, (std::vector<std::string>{"../x", "a/b", "..", "a\\b", "1\x01"}));
    EXPECT_EQ(Fichiers(dossier_), (std::vector<std::string>{"07D1J12.ord", "12D1J12.ord"}));
    // The root holds only "courant", so "../x" created nothing outside the given folder.
    EXPECT_EQ(Fichiers(racine_), (std::vector<std::string>{"courant"}));
    const std::string message = MessageBlocsRefuses(r.Refuses);
    EXPECT_NE(message.find("\"../x\""), std::string::npos);
    // The control byte shows as "?" in the message.
    EXPECT_NE(message.find("\"1?\""), std::string::npos);  // le contrôle n'est pas affiché tel quel
    EXPECT_EQ(message.find(Ansi("Bloc d'ordres ignoré : le numéro d'équipe \"../x\" ne peut pas servir "
                                "de nom de fichier.")),
              0u);
    EXPECT_TRUE(MessageBlocsRefuses({}).empty());
}

TEST_F(Recup, NumerosSurs) {
    // A dot is refused only as "." or ".." on its own; separators, tab, control bytes, 0x7F and
    // 0x81 are refused, while the empty number and the high bytes of the last accepted case pass.
    for (const char* sur : {"07", "12", "", "Begin 5", "0.", "...", "a.b", "\xE9t\xE9"})
        EXPECT_TRUE(NumeroEquipeSur(sur)) << sur;
    for (const char* dangereux : {".", "..", "/", "a/b", "\\", "x\ty", "x\x7F", "x\x81", "\x1B"})
        EXPECT_FALSE(NumeroEquipeSur(dangereux)) << dangereux;
}

// Un dossier à la place d'un fichier d'ordres : ses octets ne peuvent pas être gardés, le
// bloc est sauté et nommé, les autres sont écrits.
TEST_F(Recup, DossierALaPlaceDuFichierBlocSauteEtNomme) {
    // A directory already holds the name of the file to write.
    fs::create_directory("12D1J12.ord");
    const TResultatRecup r = RecupOrdre(
        p_, {"@Begin nr 7", "a=1", "@End", "@Begin nr 12", "b=2", "@End", "@Begin nr 21", "c=3", "@End"}, D());
    EXPECT_EQ(Lire("07D1J12.ord"), "a=1\r\n");
    EXPECT_EQ(Lire("21D1J12.ord"), "c=3\r\n");
    EXPECT_TRUE(fs::is_directory("12D1J12.ord"));
    ASSERT_EQ(r.Sautes.size(), 1u);
    // The skip message gives the full path inside the given folder.
    EXPECT_NE(r.Sautes[0].find(D() + "12D1J12.ord"), std::string::npos) << r.Sautes[0];
}

// Le nom vient du courrier : un lien posé à la place du fichier d'ordres n'est jamais
// suivi ; le bloc est sauté et nommé, les autres sont écrits.
TEST_F(Recup, LienAPlaceDuFichierBlocSauteEtNomme) {
    // A symbolic link from the target name to a file outside the folder; writing through it would
    // change "victime".
    std::ofstream(racine_ / "victime", std::ios::binary) << "intact\r\n";
    fs::create_symlink(racine_ / "victime", dossier_ / "07D1J12.ord");
    const TResultatRecup r = RecupOrdre(p_, {"@Begin nr 7", "a=1", "@End", "@Begin nr 12", "b=2", "@End"}, D());
    EXPECT_EQ(Lire(racine_ / "victime"), "intact\r\n");
    EXPECT_TRUE(fs::is_symlink(dossier_ / "07D1J12.ord"));
    EXPECT_EQ(r.Ecrits, std::vector<std::string>{"12D1J12.ord"});
    ASSERT_EQ(r.Sautes.size(), 1u);
    EXPECT_EQ(r.Sautes[0], Ansi("Bloc d'ordres ignoré : le fichier \"07D1J12.ord\" est un lien symbolique, il "
                                "n'est pas remplacé."));
    EXPECT_NE(MessageRecup(r).find(r.Sautes[0]), std::string::npos);
    EXPECT_EQ(Fichiers(dossier_), (std::vector<std::string>{"07D1J12.ord", "12D1J12.ord"}));
}

// Un numéro trop long pour un nom de fichier ne bloque plus tout : ce bloc est sauté.
TEST_F(Recup, NumeroTropLongSauteLesAutresEcrits) {
    // This block goes into Refuses rather than Sautes, and the blocks on either side of it are
    // still written.
    const std::string long_(300, '9');
    const TResultatRecup r = RecupOrdre(
        p_, {"@Begin nr 7", "a=1", "@End", "@Begin nr " + long_, "b=2", "@End", "@Begin nr 8", "c=3", "@End"},
        D());
    EXPECT_EQ(r.Ecrits, (std::vector<std::string>{"07D1J12.ord", "08D1J12.ord"}));
    EXPECT_EQ(r.Refuses, std::vector<std::string>{long_});
    EXPECT_EQ(Fichiers(dossier_), (std::vector<std::string>{"07D1J12.ord", "08D1J12.ord"}));
}

// Le dossier écrit est celui qu'on donne, jamais le dossier courant du processus.
TEST_F(Recup, DossierDonneEtNonDossierCourant) {
    // With the current directory moved to the root, the files must still appear only in the folder
    // passed as argument.
    fs::current_path(racine_);
    RecupOrdre(p_, {"@Begin nr 7", "a=1", "@End"}, D());
    EXPECT_EQ(Fichiers(dossier_), std::vector<std::string>{"07D1J12.ord"});
    EXPECT_EQ(Fichiers(racine_), std::vector<std::string>{"courant"});
}

// Un long courrier s'arrête entre deux lots à la demande : les fichiers déjà écrits
// restent, entiers, et aucun brouillon ne traîne.
TEST_F(Recup, ArretEntreDeuxLots) {
    TLignes texte;
    // Numbers 100..399 have three digits and get no padding, so f.substr(0, 3) gives back each
    // file's number to check its content.
    for (int b = 100; b < 400; ++b)
        texte.insert(texte.end(), {"@Begin nr " + std::to_string(b), "x=" + std::to_string(b), "@End"});
    std::vector<std::size_t> appels;
    // The callback receives the count done and the total of 300 blocks; returning false stops
    // before the next batch.
    const TResultatRecup r = RecupOrdre(p_, texte, D(), [&](std::size_t faits, std::size_t total) {
        EXPECT_EQ(total, 300u);
        appels.push_back(faits);
        return false;
    });
    EXPECT_TRUE(r.Annule);
    ASSERT_EQ(appels.size(), 1u);
    // Everything written before the stop is both reported and on disk in full, and the folder
    // holds exactly that many files, so no draft is left.
    EXPECT_EQ(r.Ecrits.size(), appels[0]);
    const auto fichiers = Fichiers(dossier_);
    EXPECT_EQ(fichiers.size(), appels[0]);
    for (const auto& f : fichiers) EXPECT_EQ(Lire(f), "x=" + f.substr(0, 3) + "\r\n");
    EXPECT_NE(MessageRecup(r).find(Ansi("Récupération arrêtée avant la fin.")), std::string::npos);
    // Sans arrêt : tout est écrit, l'avancement a été donné à chaque lot.
    appels.clear();
    // Returning true lets all 300 files be written, with progress reported at least once.
    const TResultatRecup tout = RecupOrdre(p_, texte, D(), [&](std::size_t faits, std::size_t) {
        appels.push_back(faits);
        return true;
    });
    EXPECT_FALSE(tout.Annule);
    EXPECT_EQ(Fichiers(dossier_).size(), 300u);
    EXPECT_FALSE(appels.empty());
}

TEST_F(Recup, BilanDesFichiersEcritsEtRemplaces) {
    // An existing 12 with other bytes is replaced and marked "(remplacé)".
    std::ofstream(dossier_ / "12D1J12.ord", std::ios::binary) << "ancien\r\n";
    const TResultatRecup r = RecupOrdre(p_,
                                        {"@Begin nr 7", "a", "@End", "@Begin nr 12", "b", "@End", "@Begin nr 21",
                                         "c", "@End", "@Begin nr 7", "a2", "@End", "@Begin nr ..", "d", "@End"},
                                        D());
    // Block 07 appears twice and 12 already existed, yet each file is counted once, giving 3; the
    // refused ".." block gets its own line.
    EXPECT_EQ(MessageRecup(r),
              Ansi("3 fichiers d'ordres écrits dans ") + D() +
                  Ansi(" : 07D1J12.ord, 12D1J12.ord (remplacé), 21D1J12.ord\n"
                       "Bloc d'ordres ignoré : le numéro d'équipe \"..\" ne peut pas servir de nom de "
                       "fichier."));
    // 07 now holds "a2", so "a" differs and replaces it; a single file uses the singular wording.
    EXPECT_EQ(MessageRecup(RecupOrdre(p_, {"@Begin nr 7", "a", "@End"}, D())),
              Ansi("1 fichier d'ordres écrit dans ") + D() + Ansi(" : 07D1J12.ord (remplacé)"));
    // The bytes already on disk are the same, so nothing is rewritten and both files are listed as
    // unchanged.
    EXPECT_EQ(MessageRecup(RecupOrdre(p_, {"@Begin nr 7", "a", "@End", "@Begin nr 21", "c", "@End"}, D())),
              Ansi("Aucun fichier d'ordres écrit dans ") + D() +
                  Ansi(".\nInchangés (mêmes ordres déjà présents) : 07D1J12.ord, 21D1J12.ord"));
    // Text with no block gives an empty message.
    EXPECT_TRUE(MessageRecup(RecupOrdre(p_, {"rien"}, D())).empty());
}

// Re-coller le courrier : les mêmes octets ne sont pas récrits ; d'autres octets présents
// (corrigés par l'arbitre) font poser UNE question pour toute la série, qui nomme chaque
// équipe et l'origine de ses ordres. Non garde tout ; Oui remplace et garde les anciens
// octets dans l'historique.
TEST_F(Recup, ReColleUneQuestionPourLaSerieNonGardeOuiGardeLHistorique) {
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    // TZ is set to UTC above, so the time of the Saisie origin shown in the question is the same
    // on every machine.
    const TLignes texte = {"@Begin nr 7", "a=1",          "@End", "@Begin nr 12", "b=2",
                           "@End",        "@Begin nr 21", "c=3",  "@End"};
    RecupOrdre(p_, texte, D());
    // L'arbitre corrige 07 et 12 ; 21 reste tel que découpé.
    EcrireOrdres(D(), "07D1J12.ord", "a=corrige\r\n", {TGenreOrigine::Saisie, {}, 1797158520},
                 TSiDifferent::Remplacer);
    EcrireOrdres(D(), "12D1J12.ord", "b=corrige\r\n", {TGenreOrigine::Saisie, {}, 1797158520},
                 TSiDifferent::Remplacer);

    std::vector<std::vector<TOrdresPresents>> questions;
    // repondre(oui) builds a confirmation callback that records the list it is asked about and
    // returns the fixed answer; questions is captured by reference and oui is copied.
    auto repondre = [&](bool oui) {
        return [&questions, oui](const std::vector<TOrdresPresents>& presents) {
            questions.push_back(presents);
            return oui;
        };
    };
    const TResultatRecup non = RecupOrdre(p_, texte, D(), {}, repondre(false));
    // One question for the whole series, naming only 07 and 12; 21 still has the pasted bytes and
    // is not asked about.
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(QuestionRemplacerOrdres(questions[0]),
              Ansi("Remplacer les ordres déjà présents de : 07 (corrigés par l'arbitre le 13/12 à 10:42), 12 "
                   "(corrigés par l'arbitre le 13/12 à 10:42) ?"));
    EXPECT_EQ(Lire("07D1J12.ord"), "a=corrige\r\n");
    EXPECT_EQ(Lire("12D1J12.ord"), "b=corrige\r\n");
    EXPECT_TRUE(non.Ecrits.empty());
    // Answering no keeps both corrected files, listed in Gardes, while 21 is listed in Inchanges.
    EXPECT_EQ(non.Gardes, (std::vector<std::string>{"07D1J12.ord", "12D1J12.ord"}));
    EXPECT_EQ(non.Inchanges, std::vector<std::string>{"21D1J12.ord"});
    EXPECT_NE(MessageRecup(non).find(Ansi("Non remplacés (ordres présents gardés) : 07D1J12.ord, 12D1J12.ord")),
              std::string::npos);

    const TResultatRecup oui = RecupOrdre(p_, texte, D(), {}, repondre(true));
    EXPECT_EQ(questions.size(), 2u);
    // Answering yes writes the pasted bytes, keeps the corrected version in the history with
    // origin Saisie, and sets the current origin to Courrier.
    EXPECT_EQ(Lire("07D1J12.ord"), "a=1\r\n");
    EXPECT_EQ(oui.Remplaces, (std::vector<std::string>{"07D1J12.ord", "12D1J12.ord"}));
    const auto versions = THistoriqueOrdres(D()).Versions("07D1J12.ord");
    ASSERT_FALSE(versions.empty());
    EXPECT_EQ(Lire(versions.front().Fichier), "a=corrige\r\n");
    EXPECT_EQ(versions.front().Origine.Genre, TGenreOrigine::Saisie);
    EXPECT_EQ(THistoriqueOrdres(D()).OrigineActuelle("07D1J12.ord").Genre, TGenreOrigine::Courrier);

    // Rien de différent : aucune question.
    RecupOrdre(p_, texte, D(), {}, repondre(true));
    // With nothing different, the callback is not called again.
    EXPECT_EQ(questions.size(), 2u);
}

// Textes collés tels que les clients de courrier les livrent : blancs autour du numéro,
// bloc cité, bloc envoyé deux fois. Les fichiers attendus, octet pour octet.
struct TCasColle {
    // Used as the suffix of the test name.
    const char* nom;
    TLignes texte;
    // Every file expected in the folder, with its exact bytes.
    std::vector<std::pair<std::string, std::string>> fichiers;  // nom, octets
};

// Reuses the Recup fixture, so each case gets a fresh temporary folder.
class RecupColle : public Recup, public ::testing::WithParamInterface<TCasColle> {};

TEST_P(RecupColle, FichiersAttendus) {
    const TCasColle& c = GetParam();
    RecupOrdre(p_, c.texte, D());
    std::vector<std::string> noms;
    for (const auto& [nom, octets] : c.fichiers) {
        noms.push_back(nom);
        EXPECT_EQ(Lire(nom), octets) << nom;
    }
    std::sort(noms.begin(), noms.end());
    // The folder must hold exactly the expected files and nothing more.
    EXPECT_EQ(Fichiers(dossier_), noms);
}

// Blanks around the number, including the byte in the EspaceInsecable case, are trimmed, a blank
// inside it ("1 2") is kept, a quoted block keeps its prefixes, and of two blocks for one team the
// later one wins.
INSTANTIATE_TEST_SUITE_P(
    Blancs, RecupColle,
    ::testing::Values(
        TCasColle{"BlancFinal", {"@Begin nr 7 ", "[GENERAL]", "@End"}, {{"07D1J12.ord", "[GENERAL]\r\n"}}},
        TCasColle{"Tabulation", {"@Begin nr 12\t", "x=1", "@End"}, {{"12D1J12.ord", "x=1\r\n"}}},
        TCasColle{"EspaceInsecable",
                  {"@Begin nr \xA0"
                   "7\xA0",
                   "x=1", "@End"},
                  {{"07D1J12.ord", "x=1\r\n"}}},
        TCasColle{"BlancsDevantEtDerriere", {"@Begin nr \t 21 \t", "x=1", "@End"}, {{"21D1J12.ord", "x=1\r\n"}}},
        TCasColle{"BlancsSeulsNumeroVide", {"@Begin nr \t ", "x=1", "@End"}, {{"D1J12.ord", "x=1\r\n"}}},
        TCasColle{"BlocCite",
                  {"> @Begin nr 7 ", "> [GENERAL]", "> Terrain=Domicile", "> @End"},
                  {{"07D1J12.ord", "> @Begin nr 7 \r\n> [GENERAL]\r\n> Terrain=Domicile\r\n"}}},
        TCasColle{"EnvoyeDeuxFois",
                  {"@Begin nr 7", "premier", "@End", "@Begin nr 7 ", "second", "@End"},
                  {{"07D1J12.ord", "second\r\n"}}},
        TCasColle{"BlancDansLeNumeroGarde", {"@Begin nr 1 2", "x=1", "@End"}, {{"1 2D1J12.ord", "x=1\r\n"}}}),
    [](const ::testing::TestParamInfo<TCasColle>& info) { return std::string(info.param.nom); });

}  // namespace
