// krt-verif en ligne de commande : codes de sortie, sortie standard et erreurs.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "courrier_reel.h"
#include "logique/codages_essai.h"
#include "logique/lancer_outil.h"
#include "logique/verify/outils_verif.h"
#include "mime/sortant.h"
#include "texte/cp1252.h"
#include "texte/fichiers.h"

namespace krt {
namespace {

using test_verif::TDossierTemp;

using essai::Contenu;
using essai::TExecution;

// Fixture for krt-verif runs: each test gets its own temporary folder holding copies of the
// verification data files and a krt.ini written to point at that folder, so the tool never reads
// shared data.
class KrtVerif : public ::testing::Test {
protected:
    // Runs before each test, so every test starts from the same four files and the same
    // seven-entry fatigue table, whatever earlier tests changed.
    void SetUp() override {
        // Copied from KRT_DONNEES/verif rather than used in place, because several tests delete,
        // overwrite or add files next to them.
        for (const char* nom : {"correct.ord", "erreurs.ord", "doublon.ord", "equipe07.bsn"})
            std::filesystem::copy_file(std::string(KRT_DONNEES) + "/verif/" + nom, dossier_.Chemin(nom));
        // Every entry of this fatigue table is nonzero; IniDonneeEnOptionFatigueLueParSonRep
        // relies on a zero entry alone producing "Division par zéro".
        EcrireIni(dossier_.Chemin(), "10,9,8,7,6,5,4,");
    }

    // krt.ini dont [REP] désigne son propre dossier, comme après l'installation.
    static void EcrireIni(const std::string& dossier, const std::string& fatigue) {
        // The value under [REP] sits at index 3 of these lines. In the journée line, the third and
        // fourth fields are the team and order folders and the fifth is the last journée, as later
        // rewrites of that line show.
        EcrireLignesFichier(dossier + "/krt.ini", {"[CHAMP]", "D1", "[REP]", dossier + "/", "[JOURNEE]",
                                                   "J,12,./,./,11,", "[FIN]", "[FATIGUE]", fatigue});
    }

    // Lance krt-verif dans `dossier` avec ces arguments.
    TExecution Lancer(const std::vector<std::string>& arguments, const std::string& dossier) {
        // Une lecture qui bloque finit en échec du test, pas en test figé.
        return essai::LancerOutil(KRT_VERIF_EXE, arguments, {dossier, dossier_.Chemin(), 10, {}});
    }
    // Shorthand that runs the tool from the fixture folder, where SetUp put the data files and
    // krt.ini, so bare file names resolve there.
    TExecution Lancer(const std::vector<std::string>& arguments) { return Lancer(arguments, dossier_.Chemin()); }

    // Owns the temporary folder; every file a test creates under Chemin() lives there.
    TDossierTemp dossier_;
};

// Exit code 0 means a correct team: one fixed line on standard output and nothing on standard
// error.
TEST_F(KrtVerif, EquipeCorrecte) {
    const TExecution r = Lancer({"correct.ord", "equipe07.bsn"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.sortie, "Equipe correcte\n");
    EXPECT_EQ(r.erreurs, "");
}

// Exit code 1 means the team has errors; every error goes on one output line, each in angle
// brackets.
TEST_F(KrtVerif, ErreursPresentesSurUneLigne) {
    const TExecution r = Lancer({"erreurs.ord", "equipe07.bsn"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.sortie,
              "Erreurs présentes <Joueur 4 inconnu> <1 AV dans l'équipe> <Règle de la balance non respectée>\n");
}

// A duplicated player produces two lines: an end-of-run notice first, then the usual error line
// naming player 11. The exit code is still 1, not 2.
TEST_F(KrtVerif, JoueurOrdonneDeuxFoisUneLigneParBoite) {
    const TExecution r = Lancer({"doublon.ord", "equipe07.bsn"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.sortie,
              "Joueur selectionné plusieurs fois - Fin d'execution\n"
              "Erreurs présentes <Joueur 11 déjà sélectionné>\n");
}

// Checks that with --ini the tool follows that file's [REP] folder to find the krt.ini holding the
// fatigue table, even though the current folder has no krt.ini.
TEST_F(KrtVerif, IniDonneeEnOptionFatigueLueParSonRep) {
    // autre.ini désigne par [REP] le dossier "ailleurs", dont krt.ini donne la table de fatigue ;
    // le dossier courant n'a pas de krt.ini.
    const std::string ailleurs = dossier_.Chemin("ailleurs"), vide = dossier_.Chemin("vide");
    std::filesystem::create_directory(ailleurs);
    std::filesystem::create_directory(vide);
    // Removing the fixture's krt.ini ensures any fatigue table read must come from the ailleurs
    // folder.
    std::filesystem::remove(dossier_.Chemin("krt.ini"));
    EcrireIni(ailleurs, "10,9,8,0,6,5,4,");  // Durand a 3 ans
    std::filesystem::copy_file(ailleurs + "/krt.ini", dossier_.Chemin("autre.ini"));
    const std::vector<std::string> ligne = {"--ini", dossier_.Chemin("autre.ini"), dossier_.Chemin("correct.ord"),
                                            dossier_.Chemin("equipe07.bsn")};
    // Run from the empty folder with absolute paths, so nothing can be found by accident in the
    // current folder.
    TExecution r = Lancer(ligne, vide);
    // Exit code 2, with the message on standard error and nothing on standard output, marks a run
    // that could not finish.
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.erreurs, "Division par zéro\n");
    EXPECT_EQ(r.sortie, "");
    // Rewriting only the fatigue table, with the zero replaced, and getting success shows the
    // earlier failure came from that table, which was read through [REP].
    EcrireIni(ailleurs, "10,9,8,7,6,5,4,");
    r = Lancer(ligne, vide);
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.sortie, "Equipe correcte\n");
}

// Each missing or wrong input file gives exit code 2 and a single error line naming the file as it
// was given on the command line.
TEST_F(KrtVerif, EchecsDeChargement) {
    struct Cas {
        std::vector<std::string> arguments;
        const char* erreur;
    };
    const Cas cas[] = {
        {{"absent.ord", "equipe07.bsn"}, "Fichier introuvable : absent.ord\n"},
        {{"correct.ord", "absent.bsn"}, "Fichier introuvable : absent.bsn\n"},
        {{"--ini", "absent.ini", "correct.ord", "equipe07.bsn"}, "Fichier introuvable : absent.ini\n"},
        // Un fichier qui n'est pas un krt.ini n'est pas lu comme tel : rien ne se vérifie avec
        // les réglages d'un autre fichier.
        {{"--ini", "correct.ord", "correct.ord", "equipe07.bsn"},
         "Ce fichier n'est pas un krt.ini (ni [CHAMP] ni [JOURNEE]) : correct.ord\n"},
    };
    // c.arguments[0] labels failures; for the --ini cases that label is the option itself.
    for (const auto& c : cas) {
        const TExecution r = Lancer(c.arguments);
        EXPECT_EQ(r.code, 2) << c.arguments[0];
        EXPECT_EQ(r.erreurs, c.erreur) << c.arguments[0];
        EXPECT_EQ(r.sortie, "");
    }
    // Pas de krt.ini dans le dossier courant : pas de boîte de saisie, une erreur.
    std::filesystem::remove(dossier_.Chemin("krt.ini"));
    // Without --ini the tool looks for krt.ini in the current folder; when it is missing the error
    // names krt.ini, and no prompt is shown.
    const TExecution r = Lancer({"correct.ord", "equipe07.bsn"});
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.erreurs, "Fichier introuvable : krt.ini\n");
}

// Le championnat d'exemple enregistré dans chaque codage (krt.ini, krtmess.ini, équipes,
// ordres) : chaque vérification donne le même résultat qu'en Windows-1252.
TEST_F(KrtVerif, ExempleDansChaqueCodage) {
    // Orders and team files for the same team number; the Windows-1252 run of each pair becomes
    // the reference for the other encodings.
    const std::vector<std::pair<std::string, std::string>> paires = {
        {"7D1J12.ord", "equipe07.bsn"}, {"12D1J12.ord", "equipe12.bsn"}, {"21D1J12.ord", "equipe21.bsn"}};
    std::vector<TExecution> references;
    // references is filled only on the Windows-1252 pass and indexed by pair position. The other
    // encodings therefore need that pass to come earlier in kTousCodages, and the size check after
    // the loop confirms it ran once.
    for (const TCodage c : essai::kTousCodages) {
        SCOPED_TRACE(essai::NomCodage(c));
        const std::string dossier = dossier_.Chemin(essai::NomCodage(c));
        std::filesystem::create_directory(dossier);
        for (const auto& f : std::filesystem::directory_iterator(KRT_EXEMPLE)) {
            std::string octets = Contenu(f.path().string());
            // Only krt.ini is edited before recoding, so the tool reads the fatigue table from
            // this encoding's own folder and not from the shared sample folder.
            if (f.path().filename() == "krt.ini") {
                // [REP] désigne le dossier du cas : la table de fatigue y est lue.
                const auto debut = octets.find("[REP]\r\n") + 7;
                octets.replace(debut, octets.find("\r\n", debut) - debut, dossier + "/");
            }
            // The edited bytes are re-encoded into the target encoding before writing, so every
            // file of the case, krt.ini included, is in that encoding.
            std::ofstream(dossier + "/" + f.path().filename().string(), std::ios::binary)
                << essai::Recoder(octets, c);
        }
        for (std::size_t i = 0; i < paires.size(); ++i) {
            const TExecution r = Lancer({paires[i].first, paires[i].second}, dossier);
            if (c == TCodage::Windows1252) {
                // Codes 0 and 1 both mean the verification ran; 2 would mean the sample itself
                // failed to load, which would make the references worthless.
                EXPECT_TRUE(r.code == 0 || r.code == 1) << r.erreurs;
                references.push_back(r);
                continue;
            }
            // Other encodings must match the reference exactly, both exit code and text, and must
            // print no error, so decoding is shown not to change any result.
            EXPECT_EQ(r.code, references[i].code) << paires[i].first;
            EXPECT_EQ(r.sortie, references[i].sortie) << paires[i].first;
            EXPECT_EQ(r.erreurs, "");
        }
    }
    // Les références elles-mêmes : deux équipes correctes, une avec ses erreurs.
    ASSERT_EQ(references.size(), 3u);
    // Pins the sample's own outcome: pairs 0 and 2 are correct and pair 1 has errors. Without
    // this, a sample that broke in every encoding alike would still pass.
    EXPECT_EQ(references[0].sortie, "Equipe correcte\n");
    EXPECT_EQ(references[1].code, 1);
    EXPECT_EQ(references[2].sortie, "Equipe correcte\n");
}

// Un caractère que Windows-1252 n'a pas : chargement impossible, message qui dit où.
TEST_F(KrtVerif, CaractereHorsWindows1252) {
    // The team file is turned into UTF-8 first so that a character outside Windows-1252 can be
    // written into it; the tool must then reject it.
    std::string equipe = Cp1252VersUtf8(Contenu(dossier_.Chemin("equipe07.bsn")));
    // The length 8 is the byte count of the searched name in UTF-8, so the whole name is replaced
    // by the new one.
    equipe.replace(equipe.find("Lef\xC3\xA8vre"), 8, "\xC5\x81ukasz");
    std::ofstream(dossier_.Chemin("equipe07.bsn"), std::ios::binary) << equipe;
    const TExecution r = Lancer({"correct.ord", "equipe07.bsn"});
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.sortie, "");
    // The message gives the code point, the line and the file name as it was given on the command
    // line.
    EXPECT_EQ(r.erreurs,
              "Caractère U+0141 sans équivalent en Windows-1252 à la ligne 20 du fichier equipe07.bsn\n");
}

// Un tube, un périphérique, un dossier, un fichier démesuré : refusés sans attendre, code 2.
TEST_F(KrtVerif, FichiersQuiNeSontPasDesFichiersOrdinaires) {
    // Opening a FIFO for reading blocks until a writer appears, so getting the refusal message
    // back, instead of a hang, shows the file type is checked before reading.
    ASSERT_EQ(::mkfifo(dossier_.Chemin("tube.ord").c_str(), 0600), 0);
    std::filesystem::create_directory(dossier_.Chemin("dossier.bsn"));
    std::ofstream(dossier_.Chemin("gros.ini"), std::ios::binary) << "";
    // resize_file extends the empty file to one byte past kTailleMaxLecture, the smallest size
    // that must be refused. The expected message gives this limit as 4 Mo.
    std::filesystem::resize_file(dossier_.Chemin("gros.ini"), kTailleMaxLecture + 1);
    const std::string refus = "Ce n'est pas un fichier ordinaire, il n'est pas lu : ";
    struct Cas {
        std::vector<std::string> arguments;
        std::string erreur;
    };
    const Cas cas[] = {
        {{"tube.ord", "equipe07.bsn"}, refus + "tube.ord\n"},
        {{"correct.ord", "/dev/zero"}, refus + "/dev/zero\n"},
        {{"correct.ord", "dossier.bsn"}, refus + "dossier.bsn\n"},
        {{"--ini", "/dev/zero", "correct.ord", "equipe07.bsn"}, refus + "/dev/zero\n"},
        {{"--ini", "gros.ini", "correct.ord", "equipe07.bsn"},
         "Fichier de plus de 4 Mo, il n'est pas lu : gros.ini\n"},
    };
    // Every case must end with code 2 and an empty standard output, and the expected message
    // doubles as the failure label.
    for (const auto& c : cas) {
        const TExecution r = Lancer(c.arguments);
        EXPECT_EQ(r.code, 2) << c.erreur;
        EXPECT_EQ(r.erreurs, c.erreur);
        EXPECT_EQ(r.sortie, "");
    }
}

// Wrong counts of arguments, a dangling or repeated --ini, and an unknown option all give exit
// code 64.
TEST_F(KrtVerif, MauvaiseLigneDeCommande) {
    const std::vector<std::vector<std::string>> cas = {
        {},
        {"correct.ord"},
        {"a", "b", "c"},
        {"--ini"},
        {"correct.ord", "equipe07.bsn", "--ini"},
        {"-x", "correct.ord", "equipe07.bsn"},
        {"--ini", "a", "--ini", "b", "correct.ord", "equipe07.bsn"}};
    for (const auto& arguments : cas) {
        const TExecution r = Lancer(arguments);
        EXPECT_EQ(r.code, 64) << arguments.size();
        EXPECT_EQ(r.sortie, "");
        // rfind with position 0 tests only that standard error starts with the usage line; more
        // text may follow it.
        EXPECT_EQ(r.erreurs.rfind("usage : krt-verif [--ini FICHIER] ORDRES EQUIPE\n", 0), 0u);
    }
}

// --- tableau de la journée
class KrtVerifJournee : public KrtVerif {
protected:
    // Copies the whole journée data tree into a second temporary folder. Both fixture folders
    // exist, so tests can run from one while reading the other.
    void SetUp() override {
        std::filesystem::copy(std::string(KRT_DONNEES) + "/journee", journee_.Chemin(),
                              std::filesystem::copy_options::recursive);
        TLignes ini = LireLignesFichier(journee_.Chemin("krt.ini"));
        // Index 3 assumes the data krt.ini has the same layout as EcrireIni, with the [REP] value
        // on the fourth line.
        ini[3] = journee_.Chemin();  // [REP] : le dossier du championnat d'essai
        EcrireLignesFichier(journee_.Chemin("krt.ini"), ini);
        std::filesystem::remove(journee_.Chemin("9D1J12.ord"));  // le plus récent est testé ailleurs
    }
    // Garde dans la liste d'adresses les seules équipes données.
    void GarderEquipes(const std::vector<std::string>& numeros) {
        TLignes garde;
        for (const auto& l : LireLignesFichier(journee_.Chemin("krt.ini"))) {
            // A line counts as an address when it has more than three characters, a comma third
            // and a quote fourth, and does not start with "00,". For example, a line starting
            // 02,"Olympique... is an address, while non-address lines are always kept.
            const bool adresse = l.size() > 3 && l[2] == ',' && l[3] == '"' && l.rfind("00,", 0) != 0;
            bool gardee = !adresse;
            // Kept when it is not an address or when it starts with one of the numbers followed by
            // a comma; with {"01"}, lines starting "01," stay and "02," lines go.
            for (const auto& n : numeros) gardee = gardee || l.rfind(n + ",", 0) == 0;
            if (gardee) garde.push_back(l);
        }
        EcrireLignesFichier(journee_.Chemin("krt.ini"), garde);
    }
    // Holds the journée championship; its krt.ini [REP] points at this folder.
    TDossierTemp journee_;
};

// Journée mode prints one tab-separated row per team: number, name, status and message. Code 1
// shows that, without --repondre, even unreadable or missing files do not raise the exit code to
// 2.
TEST_F(KrtVerifJournee, UneLigneParEquipe) {
    const TExecution r = Lancer({"--journee"}, journee_.Chemin());
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.erreurs, "");
    const std::string e = journee_.Chemin("equipes/");
    const std::string d = journee_.Chemin();
    // Missing orders are searched under both the plain and the zero-padded team number, as the 03
    // row names. The 08 row joins its two messages with a tab.
    EXPECT_EQ(r.sortie,
              "01\tLes Canaris\tCorrecte\tEquipe correcte\n"
              "02\tOlympique Vétérans\tErreurs\tErreurs présentes <Joueur 4 inconnu> <1 AV dans l'équipe> "
              "<Règle de la balance non respectée>\n"
              "03\tSans Ordres\tSans ordres\tAucun fichier d'ordres 3D1J12.ord ni 03D1J12.ord dans " +
                  d +
                  "\n"
                  "04\tSans Equipe\tFichier équipe introuvable\tAucun fichier équipe de numéro 4 dans " +
                  e +
                  "\n"
                  "05\tDeux Equipes\tFichier équipe introuvable\tPlusieurs fichiers équipe de numéro 5 : " +
                  e + "DEUX_B.BSN, " + e +
                  "deux_a.bsn\n"
                  "06\tOrdres Abimes\tIllisible\t'cinq' n'est pas une valeur entière correcte : " +
                  d +
                  "6D1J12.ord, ligne 19\n"
                  "07\tEquipe Abimee\tIllisible\tFichier équipe " +
                  e +
                  "abimee.bsn : ligne [CLUB] introuvable\n"
                  "08\tDoublon\tErreurs\tJoueur selectionné plusieurs fois - Fin d'execution\t"
                  "Erreurs présentes <Joueur 11 déjà sélectionné>\n"
                  "09\tDeux Ordres\tCorrecte\tEquipe correcte\n");
}

TEST_F(KrtVerifJournee, CodesDeSortie) {
    // With only teams 01 and 09, both correct, the exit code drops to 0.
    GarderEquipes({"01", "09"});
    TExecution r = Lancer({"--journee"}, journee_.Chemin());
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.sortie,
              "01\tLes Canaris\tCorrecte\tEquipe correcte\n09\tDeux Ordres\tCorrecte\tEquipe correcte\n");
    // --ini depuis un autre dossier : les ordres sont cherchés dans le dossier de la journée
    // (RepSauvegarde "./" : le dossier de krt.ini), pas dans le dossier courant.
    r = Lancer({"--journee", "--ini", journee_.Chemin("krt.ini")}, dossier_.Chemin());
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.sortie,
              "01\tLes Canaris\tCorrecte\tEquipe correcte\n09\tDeux Ordres\tCorrecte\tEquipe correcte\n");
    // Liste d'adresses sans sa fin, puis krt.ini absent : 2, message sur la sortie d'erreur.
    TLignes ini = LireLignesFichier(journee_.Chemin("krt.ini"));
    // std::erase removes every line equal to "[FIN MAIL]", leaving the address list unterminated.
    std::erase(ini, "[FIN MAIL]");
    EcrireLignesFichier(journee_.Chemin("krt.ini"), ini);
    r = Lancer({"--journee"}, journee_.Chemin());
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.sortie, "");
    EXPECT_EQ(r.erreurs, "krt.ini : liste d'adresses sans ligne [FIN MAIL]\n");
    std::filesystem::remove(journee_.Chemin("krt.ini"));
    r = Lancer({"--journee"}, journee_.Chemin());
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.erreurs, "Fichier introuvable : krt.ini\n");
}

// Quand le système refuse tout fil de plus (nobody limité à un seul processus par prlimit),
// le tableau se fait sur le seul fil appelant : les mêmes lignes.
TEST_F(KrtVerifJournee, SansFilDeTravailLeMemeTableau) {
    // setpriv needs root to switch user; without it the test is skipped rather than failed.
    if (::geteuid() != 0) GTEST_SKIP() << "setpriv demande d'être root";
    namespace fs = std::filesystem;
    // Gives others read access to every file, plus search access to folders, so the unprivileged
    // user 65534 can read the whole tree.
    for (const auto& f : fs::recursive_directory_iterator(journee_.Chemin()))
        fs::permissions(f.path(),
                        fs::perms::others_read | (f.is_directory() ? fs::perms::others_exec : fs::perms::none),
                        fs::perm_options::add);
    fs::permissions(journee_.Chemin(), fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
    const TExecution seul = Lancer({"--journee"}, journee_.Chemin());
    // setpriv switches real and effective IDs to 65534 and drops extra groups; prlimit --nproc=1
    // then caps that user's processes, which on Linux also caps threads.
    const TExecution limite = essai::LancerOutil(
        "setpriv",
        {"--reuid=65534", "--regid=65534", "--clear-groups", "prlimit", "--nproc=1", KRT_VERIF_EXE, "--journee"},
        // LeakSanitizer a besoin d'un fil à la sortie : sans lui sous la limite.
        {journee_.Chemin(), dossier_.Chemin(), 10, {{"ASAN_OPTIONS", "detect_leaks=0"}}});
    // Code and standard output must equal the unrestricted run, and standard error must be empty,
    // so failing to start worker threads must not be reported.
    EXPECT_EQ(limite.code, seul.code) << limite.erreurs;
    EXPECT_EQ(limite.erreurs, "");
    EXPECT_EQ(limite.sortie, seul.sortie);
}

// Le dossier de la journée est RepSauvegarde, relatif au dossier de krt.ini ou absolu ; la
// commande lancée d'un autre dossier (où traînent d'autres ordres) trouve les mêmes ordres.
TEST_F(KrtVerifJournee, DossierDeLaJourneeRelatifOuAbsoluDepuisUnAutreDossier) {
    GarderEquipes({"01", "09"});
    const std::string ordres = journee_.Chemin("ordres");
    // Orders for teams 01 and 09 are moved into a subfolder, so they are found only if the orders
    // folder from the journée line is honoured.
    std::filesystem::create_directory(ordres);
    for (const char* nom : {"1D1J12.ord", "09D1J12.ord"})
        std::filesystem::rename(journee_.Chemin(nom), ordres + "/" + nom);
    // Des ordres faux dans le dossier d'où la commande est lancée : jamais lus.
    std::filesystem::copy_file(journee_.Chemin("6D1J12.ord"), dossier_.Chemin("1D1J12.ord"));
    const std::string attendu =
        "01\tLes Canaris\tCorrecte\tEquipe correcte\n09\tDeux Ordres\tCorrecte\tEquipe correcte\n";
    // Three spellings of the same folder: bare relative, relative with "./" and a trailing slash,
    // and absolute.
    for (const std::string& rep : {std::string("ordres"), std::string("./ordres/"), ordres}) {
        SCOPED_TRACE(rep);
        TLignes ini = LireLignesFichier(journee_.Chemin("krt.ini"));
        for (auto& l : ini)
            if (l.rfind("J,12,", 0) == 0) l = "J,12,equipes," + rep + ",11,";
        EcrireLignesFichier(journee_.Chemin("krt.ini"), ini);
        const TExecution r = Lancer({"--journee", "--ini", journee_.Chemin("krt.ini")}, dossier_.Chemin());
        EXPECT_EQ(r.erreurs, "");
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(r.sortie, attendu);
    }
}

// Un fichier équipe trop gros pour être lu est nommé, pas déclaré introuvable.
TEST_F(KrtVerifJournee, FichierEquipeTropGrosNomme) {
    // Only team 01 is kept, so its row is the only one checked.
    GarderEquipes({"01"});
    const std::string canaris = journee_.Chemin("equipes/canaris.bsn");
    // Écrit à côté du bureau : ses propres écritures refusent un fichier qu'il ne relirait pas.
    std::ofstream(canaris, std::ios::binary | std::ios::app) << std::string(4 * 1024 * 1024 + 10, ' ') << "\r\n";
    const TExecution r = Lancer({"--journee"}, journee_.Chemin());
    EXPECT_EQ(r.code, 1);
    // An oversized team file gives the Illisible status and a message naming its path, instead of
    // a "no team file" status.
    EXPECT_EQ(r.sortie.rfind("01\tLes Canaris\tIllisible\t", 0), 0u) << r.sortie;
    EXPECT_NE(r.sortie.find("Fichier équipe illisible : Fichier de plus de 4 Mo, il n'est pas lu : " + canaris),
              std::string::npos)
        << r.sortie;
}

TEST_F(KrtVerifJournee, MauvaiseLigneDeCommande) {
    const std::vector<std::vector<std::string>> cas = {{"--journee", "correct.ord"},
                                                       {"--journee", "correct.ord", "equipe07.bsn"},
                                                       {"--journee", "--journee"},
                                                       {"--journee", "--ini"},
                                                       {"--journe"}};
    for (const auto& arguments : cas) {
        const TExecution r = Lancer(arguments);
        // arguments.back() is used as the label; the last case is a misspelled option, which must
        // be refused as well.
        EXPECT_EQ(r.code, 64) << arguments.back();
        EXPECT_EQ(r.sortie, "");
    }
}
TEST_F(KrtVerifJournee, ReconduireLesOrdresDeLaDerniereJournee) {
    // Team 03 has no orders for journée 12; its journée 11 orders are made here so that
    // --reconduire can carry them over.
    GarderEquipes({"01", "03"});
    // Les ordres de la journée 11 de l'équipe 3, sous le nom du courrier.
    std::string j11 = Contenu(journee_.Chemin("1D1J12.ord"));
    // The literal is split after \xe9 because a hex escape keeps taking hex digits, so "\xe9e"
    // would be one escape. The 10 bytes are 5 letters, the single byte and "e=12".
    j11.replace(j11.find("Journ\xe9"
                         "e=12"),
                10,
                "Journ\xe9"
                "e=11");
    // Written under the zero-padded name for journée 11.
    EcrireOctetsFichier(journee_.Chemin("03D1J11.ord"), j11);
    const std::string attendu =
        "01\tLes Canaris\tCorrecte\tEquipe correcte\n"
        "03\tSans Ordres\tCorrecte\tEquipe correcte\n";
    TExecution r = Lancer({"--journee", "--reconduire"}, journee_.Chemin());
    EXPECT_EQ(r.code, 0) << r.erreurs;
    EXPECT_EQ(r.sortie, attendu);
    EXPECT_EQ(r.erreurs, "");
    // The carried-over file goes under the plain name for journée 12 and is byte-for-byte team
    // 01's journée 12 orders. This shows the journée number is set back to 12 as it is copied.
    EXPECT_EQ(Contenu(journee_.Chemin("3D1J12.ord")), Contenu(journee_.Chemin("1D1J12.ord")));
    // Une seconde fois : rien ne change.
    const auto avant = std::filesystem::last_write_time(journee_.Chemin("3D1J12.ord"));
    // Options in a different order with an explicit --ini; since journée 12 orders now exist, the
    // unchanged write time shows nothing is rewritten.
    r = Lancer({"--reconduire", "--ini", journee_.Chemin("krt.ini"), "--journee"}, journee_.Chemin());
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.sortie, attendu);
    EXPECT_EQ(std::filesystem::last_write_time(journee_.Chemin("3D1J12.ord")), avant);

    // Dernière journée vide : 2, le message sur la sortie d'erreur, rien d'écrit.
    std::filesystem::remove(journee_.Chemin("3D1J12.ord"));
    TLignes ini = LireLignesFichier(journee_.Chemin("krt.ini"));
    // Empties the fifth field of the journée line, the last journée, while the rest of the line
    // stays as it was.
    std::replace(ini.begin(), ini.end(), std::string("J,12,equipes,./,11,"), std::string("J,12,equipes,./,,"));
    EcrireLignesFichier(journee_.Chemin("krt.ini"), ini);
    r = Lancer({"--journee", "--reconduire"}, journee_.Chemin());
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.sortie, "");
    EXPECT_EQ(r.erreurs,
              "La dernière journée n'est pas indiquée dans krt.ini (« Dernière Journée » de la configuration de "
              "la journée) : aucun ordre n'est reconduit.\n");
    EXPECT_FALSE(std::filesystem::exists(journee_.Chemin("3D1J12.ord")));
    // Sans --reconduire, la dernière journée ne sert pas.
    EXPECT_EQ(Lancer({"--journee"}, journee_.Chemin()).code, 1);
    // --reconduire is accepted only together with --journee.
    EXPECT_EQ(Lancer({"--reconduire"}, journee_.Chemin()).code, 64);
}
// --- fin du tableau de la journée

// --- envoi des réponses et du compte rendu
class KrtVerifEnvoi : public KrtVerifJournee {
protected:
    // [ENVOI] et [MAIL DE] avant [FIN] ; le programme d'envoi est un script du test.
    void Envoi(const std::string& programme) {
        // Inserts before [FIN]. If [FIN] is missing, find returns end() and the lines are appended
        // at the end instead.
        TLignes ini = LireLignesFichier(journee_.Chemin("krt.ini"));
        const auto fin = std::find(ini.begin(), ini.end(), std::string("[FIN]"));
        ini.insert(fin, {"[MAIL DE]", "arbitre@exemple.org", "[ENVOI]", programme});
        EcrireLignesFichier(journee_.Chemin("krt.ini"), ini);
    }
    std::string Script(const std::string& corps) {
        const std::string chemin = dossier_.Chemin("envoi.sh");
        // The script goes in the other fixture folder, outside the journée folder, and mode 0755
        // makes it executable.
        EcrireOctetsFichier(chemin, "#!/bin/sh\n" + corps);
        ::chmod(chemin.c_str(), 0755);
        return chemin;
    }
    // Les destinataires inscrits dans envoyes.mbox, dans l'ordre, et leur marque de réponse.
    std::vector<std::string> Inscrits() {
        std::vector<std::string> v;
        // Each message in envoyes.mbox gives its first recipient, plus the X-KRT-Reponse header
        // value when present; at(0) throws if a message has no recipient.
        for (const auto& m : mime::LireBoite(journee_.Chemin("envoyes.mbox"))) {
            std::string reponse;
            for (const auto& [nom, valeur] : m.Entetes)
                if (nom == "X-KRT-Reponse") reponse = valeur;
            v.push_back(m.A.at(0) + (reponse.empty() ? "" : " " + reponse));
        }
        return v;
    }
};

TEST_F(KrtVerifEnvoi, RepondreEnvoieChaqueReponseEtLesCodesDeSortie) {
    // The script reads the whole message and discards it, so every send succeeds.
    Envoi(Script("cat > /dev/null\n"));
    GarderEquipes({"01", "09"});
    TExecution r = Lancer({"--journee", "--repondre"}, journee_.Chemin());
    EXPECT_EQ(r.code, 0) << r.erreurs;
    EXPECT_EQ(r.sortie,
              "01\tLes Canaris\tCorrecte\tEquipe correcte\n09\tDeux Ordres\tCorrecte\tEquipe correcte\n");
    // The count of sent messages goes to standard error, keeping standard output for the table
    // alone.
    EXPECT_EQ(r.erreurs, "2 messages envoyés.\n");
    // Each reply carries the team number in X-KRT-Reponse and is recorded in the order of the
    // rows.
    EXPECT_EQ(Inscrits(), (std::vector<std::string>{"canaris@exemple.org 01", "deuxordres@exemple.org 09"}));
}

// Teams with errors or without orders still get a reply; the exit code stays at 1, the value for
// team errors.
TEST_F(KrtVerifEnvoi, RepondreEquipesAvecErreursOuSansOrdres) {
    Envoi(Script("cat > /dev/null\n"));
    GarderEquipes({"01", "02", "03"});
    const TExecution r =
        Lancer({"--journee", "--repondre", "--ini", journee_.Chemin("krt.ini")}, journee_.Chemin());
    EXPECT_EQ(r.code, 1) << r.erreurs;
    EXPECT_EQ(r.erreurs, "3 messages envoyés.\n");
    EXPECT_EQ(Inscrits(), (std::vector<std::string>{"canaris@exemple.org 01", "veterans@exemple.org 02",
                                                    "sans@exemple.org 03"}));
}

TEST_F(KrtVerifEnvoi, MessageRefuseOuFichierIllisibleDonnent2) {
    // Le programme refuse un destinataire : les autres partent, l'équipe est nommée.
    Envoi(Script("m=$(cat)\ncase \"$m\" in *veterans@*) echo 'destinataire refusé' >&2; exit 75;; esac\n"));
    GarderEquipes({"01", "02", "03"});
    TExecution r = Lancer({"--journee", "--repondre"}, journee_.Chemin());
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.erreurs,
              "2 messages envoyés sur 3.\nNon envoyés :\n"
              "02 Olympique Vétérans (veterans@exemple.org) : destinataire refusé\n");
    // The refused message is not recorded in envoyes.mbox; the other two are, in order.
    EXPECT_EQ(Inscrits(), (std::vector<std::string>{"canaris@exemple.org 01", "sans@exemple.org 03"}));
}

TEST_F(KrtVerifEnvoi, OrdresIllisiblesDonnent2MaisLaReponsePart) {
    Envoi(Script("cat > /dev/null\n"));
    GarderEquipes({"01", "06"});
    const TExecution r = Lancer({"--journee", "--repondre"}, journee_.Chemin());
    // Unreadable orders raise the code to 2 under --repondre, yet team 06 is still sent its reply.
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(Inscrits(), (std::vector<std::string>{"canaris@exemple.org 01", "abimes@exemple.org 06"}));
}

TEST_F(KrtVerifEnvoi, ProgrammeAbsentRienNePart) {
    Envoi(dossier_.Chemin("absent/msmtp"));
    GarderEquipes({"01"});
    TExecution r = Lancer({"--journee", "--repondre"}, journee_.Chemin());
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.erreurs, "Le programme d'envoi « " + dossier_.Chemin("absent/msmtp") +
                             " » ([ENVOI] de krt.ini) est introuvable : rien n'a été envoyé.\n");
    // With the program missing, nothing is sent and envoyes.mbox is never created.
    EXPECT_FALSE(std::filesystem::exists(journee_.Chemin("envoyes.mbox")));
    // --envoyer-cr also checks for the program before sending anything and fails with 2.
    r = Lancer({"--envoyer-cr", "1D1J12.ord"}, journee_.Chemin());
    EXPECT_EQ(r.code, 2);
    EXPECT_FALSE(std::filesystem::exists(journee_.Chemin("envoyes.mbox")));
}

TEST_F(KrtVerifEnvoi, EnvoyerCompteRenduATouteLaListe) {
    Envoi(Script("cat > /dev/null\n"));
    GarderEquipes({"01", "02"});
    // CRLF line ending, as in the other data files of the championship.
    EcrireOctetsFichier(journee_.Chemin("J12.cr"), "Compte rendu\r\n");
    TExecution r = Lancer({"--envoyer-cr", "J12.cr"}, journee_.Chemin());
    EXPECT_EQ(r.code, 0) << r.erreurs;
    // Three messages: the [MAIL DE] address first, then each address kept in the list.
    EXPECT_EQ(r.erreurs, "3 messages envoyés.\n");
    EXPECT_EQ(Inscrits(),
              (std::vector<std::string>{"arbitre@exemple.org", "canaris@exemple.org", "veterans@exemple.org"}));
    // Compte rendu absent : 2, rien ne part.
    r = Lancer({"--envoyer-cr", "absent.cr"}, journee_.Chemin());
    EXPECT_EQ(r.code, 2);
    // A missing report file stops the run before any send, so the mailbox still holds 3 entries.
    EXPECT_EQ(Inscrits().size(), 3u);
    // Un refus : 2.
    Envoi(Script("m=$(cat)\ncase \"$m\" in *canaris@*) exit 75;; esac\n"));
    r = Lancer({"--envoyer-cr", "J12.cr"}, journee_.Chemin());
    EXPECT_EQ(r.code, 2);
    // A program that exits with an error without writing to standard error is reported by its exit
    // code.
    EXPECT_NE(r.erreurs.find("01 Les Canaris (canaris@exemple.org) : le programme d'envoi s'est arrêté en erreur "
                             "(code 75)"),
              std::string::npos)
        << r.erreurs;
}

TEST_F(KrtVerifEnvoi, MauvaiseLigneDeCommande) {
    for (const std::vector<std::string>& cas :
         std::vector<std::vector<std::string>>{{"--repondre"},
                                               {"--envoyer-cr"},
                                               {"--envoyer-cr", "a.cr", "--journee"},
                                               {"--envoyer-cr", "a.cr", "b"},
                                               {"--journee", "--repondre", "--repondre"}})
        EXPECT_EQ(Lancer(cas, journee_.Chemin()).code, 64);
    // --help prints to standard output and lists both sending options.
    const TExecution aide = Lancer({"--help"}, journee_.Chemin());
    EXPECT_NE(aide.sortie.find("--envoyer-cr FICHIER"), std::string::npos);
    EXPECT_NE(aide.sortie.find("--repondre"), std::string::npos);
}

// La chaîne réelle depuis la ligne de commande : msmtp relaie vers OpenSMTPD.
TEST_F(KrtVerifEnvoi, RepondreParMsmtpJusquAuMaildir) {
    // Starts a local SMTP server; if it cannot start, Raison holds the reason and the test is
    // skipped.
    essai::TServeurSmtp serveur(dossier_.Chemin("smtp"));
    if (!serveur.Raison.empty()) GTEST_SKIP() << "serveur SMTP impossible : " << serveur.Raison;
    // "msmtp" is given without a path, so it has to be found by name.
    Envoi("msmtp");
    GarderEquipes({"01", "02"});
    const TExecution r = Lancer({"--journee", "--repondre"}, journee_.Chemin());
    EXPECT_EQ(r.code, 1) << r.erreurs;
    // Waits until two messages have been delivered and returns the count delivered.
    EXPECT_EQ(serveur.AttendreLivraison(2), 2u);
    // The Python helper reads each delivered message from the maildir and returns its fields,
    // subject included.
    const auto livres =
        essai::Relire(std::string(KRT_SOURCES) + "/tests/outils/relire_courrier.py", "--maildir", serveur.Maildir);
    ASSERT_EQ(livres.size(), 2u);
    std::vector<std::string> sujets;
    for (const auto& m : livres) sujets.push_back(m.Champs.at("sujet"));
    // Delivery order is not fixed, so subjects are sorted before comparing.
    std::sort(sujets.begin(), sujets.end());
    EXPECT_EQ(sujets, (std::vector<std::string>{"Ordres J12 - Les Canaris : correctes",
                                                "Ordres J12 - Olympique Vétérans : erreurs"}));
}
// --- fin de l'envoi

}  // namespace
}  // namespace krt
