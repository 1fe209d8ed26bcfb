// krt-releve sur des boîtes écrites par de vrais logiciels de courrier (les modules email et
// mailbox de Python, movemail de GNU mailutils) et sur un Maildir livré par OpenSMTPD (messages
// soumis en SMTP par smtplib) : les mêmes messages partout. Lignes de
// sortie, octets des fichiers écrits, second passage, ordres corrigés, erreurs.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "courrier_reel.h"
#include "logique/lancer_outil.h"
#include "logique/verify/outils_verif.h"
#include "texte/cp1252.h"

namespace krt {
namespace {

using test_verif::TDossierTemp;
namespace fs = std::filesystem;

using essai::Contenu;
using essai::TExecution;

// Lance un programme (sans shell) dans `dossier`, heure en UTC.
TExecution Lancer(const std::string& programme, const std::vector<std::string>& arguments,
                  const std::string& dossier) {
    // TZ is set to UTC so the ISO dates in the output lines do not depend on the host's time zone.
    return essai::LancerOutil(programme, arguments, {dossier, dossier, 30, {{"TZ", "UTC"}}});
}

// Ce que chaque message de boites_essai.py doit donner, dans l'ordre de la boîte.
struct TCas {
    // Label used only in failure messages.
    const char* quoi;
    // Six tab-separated fields: team number, file name, sender, date, outcome and reason. The file
    // name is always 11 bytes at offset 3, which the tests extract with substr(3, 11).
    const char* ligne;   // ligne de sortie attendue (UTF-8)
    const char* octets;  // contenu attendu du fichier (Windows-1252, écrit en UTF-8 ici) ; nullptr : aucun
};
// clang-format off
const TCas kCas[] = {
    {"quoted-printable ISO-8859-1, nom affiché codé",
     "01\t01D1J12.ord\tEQ01@Exemple.ORG\t2026-12-12T08:00:00Z\técrit\t",
     "[GENERAL]\r\nJournée=12\r\nPenalty=Zoé\r\n"},
    {"base64 UTF-8", "02\t02D1J12.ord\teq02@exemple.org\t2026-12-12T08:01:00Z\técrit\t",
     "[GENERAL]\r\nJournée=12\r\nPenalty=Zoé 5€\r\n"},
    {"ISO-8859-15", "03\t03D1J12.ord\teq03@exemple.org\t2026-12-12T08:02:00Z\técrit\t",
     "[GENERAL]\r\nJournée=12\r\nPenalty=Œdipe\r\n"},
    {"Windows-1252", "04\t04D1J12.ord\teq04@exemple.org\t2026-12-12T08:03:00Z\técrit\t",
     "[GENERAL]\r\nJournée=12\r\nPenalty=d’Artagnan\r\n"},
    {"US-ASCII", "05\t05D1J12.ord\teq05@exemple.org\t2026-12-12T08:04:00Z\técrit\t",
     "[GENERAL]\r\nPenalty=Bob\r\n"},
    {"alternative : le texte brut seul", "06\t06D1J12.ord\teq06@exemple.org\t2026-12-12T08:05:00Z\técrit\t",
     "[GENERAL]\r\nJournée=12\r\nTerrain=Domicile\r\n"},
    {"HTML seul", "07\t07D1J12.ord\teq07@exemple.org\t2026-12-12T08:06:00Z\técrit\t",
     "[GENERAL]\r\nJournée=12\r\nPenalty=Tom & Jerry\r\n"},
    {"fichier joint gardé à l'octet", "08\t08D1J12.ord\teq08@exemple.org\t2026-12-12T08:07:00Z\técrit\t",
     "#Fichier créé via KRT-Arbitre - Version 3.1\r\n[GENERAL]\r\nNumero_Equipe=8\r\nJournée=12\r\nPenalty=Zoé\r\n"},
    {"transféré par l'arbitre", "09\t09D1J12.ord\tarbitre@exemple.org\t2026-12-12T08:08:00Z\técrit\t",
     "[GENERAL]\r\nJournée=12\r\nPenalty=Ivo\r\n"},
    {"expéditeur étranger",
     "10\t10D1J12.ord\tintrus@ailleurs.org\t2026-12-12T08:09:00Z\tignoré\texpéditeur intrus@ailleurs.org n'est pas l'adresse de l'équipe 10",
     nullptr},
    {"le plus récent, premier dans la boîte", "11\t11D1J12.ord\teq11@exemple.org\t2026-12-12T09:30:00Z\técrit\t",
     "[GENERAL]\r\nJournée=12\r\nPenalty=Nouveau\r\n"},
    {"le plus ancien, second dans la boîte",
     "11\t11D1J12.ord\teq11@exemple.org\t2026-12-12T09:00:00Z\tignoré\tremplacé par le message du 12/12 09:30",
     nullptr},
    {"une autre journée",
     "12\t12D1J12.ord\teq12@exemple.org\t2026-12-12T08:10:00Z\tignoré\tordres de la journée 11, la journée en cours est 12",
     nullptr},
    {"caractère hors de Windows-1252",
     "13\t13D1J12.ord\teq13@exemple.org\t2026-12-12T08:11:00Z\tignoré\tle caractère U+263A n'existe pas en Windows-1252 : rien n'est écrit pour ce bloc",
     nullptr},
    {"ligne From dans le corps", "14\t14D1J12.ord\teq14@exemple.org\t2026-12-12T08:12:00Z\técrit\t",
     "[GENERAL]\r\nFrom the bench=1\r\n"},
};
// clang-format on

const char kMta[] = "mta/Maildir";

// Parameterized by the mailbox to read; each test gets a fresh directory holding the boxes,
// krt.ini and an empty ailleurs/ directory.
class KrtReleve : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        // Expected lines are copied first because delivery through the server rewrites them.
        for (const TCas& c : kCas) attendus_.emplace_back(c);
        const std::string script = std::string(KRT_SOURCES) + "/tests/outils/boites_essai.py";
        // The script writes every form of box into the directory; a non-zero exit stops the test.
        const TExecution e = Lancer("python3", {script, Dossier()}, Dossier());
        ASSERT_EQ(e.code, 0) << e.erreurs;
        if (std::string(GetParam()) == kMta) {
            // GTEST_SKIP inside LivrerParMta only leaves that helper, so SetUp checks IsSkipped to
            // stop here too.
            ASSERT_NO_FATAL_FAILURE(LivrerParMta(script));
            if (IsSkipped()) return;
        }
        if (std::string(GetParam()) == "mailutils.mbox") {
            // GNU mailutils écrit sa propre mbox à partir du Maildir (qu'il vide).
            const TExecution m =
                Lancer("movemail", {"maildir:" + Dossier() + "/Maildir", "mbox:" + Dossier() + "/mailutils.mbox"},
                       Dossier());
            ASSERT_EQ(m.code, 0) << m.erreurs;
        }
        // Liste d'adresses : l'arbitre et les équipes 01 à 14 ; la journée dans "sauve/".
        std::string ini = "[CHAMP]\r\nD1\r\n[REP]\r\n" + Dossier() +
                          "/\r\n[JOURNEE]\r\nJ,12,./,sauve/,11,\r\n[FIN]\r\n"
                          "[MAIL]\r\n00,\"Arbitre\",arbitre@exemple.org,\r\n";
        // Addresses are listed for the arbitrator and for teams 01 to 14, with two-digit numbers
        // matching the file names in kCas; a sender that is not the team's listed address is
        // reported as ignored.
        for (int i = 1; i <= 14; ++i) {
            const std::string n = (i < 10 ? "0" : "") + std::to_string(i);
            ini += n + ",\"Equipe " + n + "\",eq" + n + "@exemple.org,\r\n";
        }
        // Written in binary mode so the CRLF line endings reach the file unchanged.
        std::ofstream(Dossier() + "/krt.ini", std::ios::binary) << ini + "[FIN MAIL]\r\n";
        // The tool's working directory; it must stay empty, which shows the round directory is
        // taken from krt.ini.
        fs::create_directory(Dossier() + "/ailleurs");
    }
    // Les mêmes messages soumis un à un à OpenSMTPD, qui les livre dans mta/Maildir.
    void LivrerParMta(const std::string& script) {
        // A non-empty Raison means the server could not be started, so the test is skipped rather
        // than failed.
        essai::TServeurSmtp serveur(Dossier() + "/mta");
        if (!serveur.Raison.empty()) GTEST_SKIP() << serveur.Raison;
        const TExecution e = Lancer(
            "python3", {script, Dossier(), "--smtp", std::to_string(serveur.Port), serveur.Maildir.string()},
            Dossier());
        ASSERT_EQ(e.code, 0) << e.erreurs;
        // Le serveur ajoute sa ligne Received: en tête : la date d'un message est celle de sa
        // livraison, lue par Python dans le fichier livré.
        std::ifstream f(Dossier() + "/dates_mta.txt");
        for (TAttendu& a : attendus_) {
            std::string date;
            ASSERT_TRUE(std::getline(f, date)) << a.quoi;
            const std::string debut = Debut(a.ligne);
            // Debut ends with the tab after the date, so the date starts at Debut's length minus 1
            // minus the date's length; that span is overwritten with the delivery date.
            a.ligne.replace(debut.size() - 1 - DateDe(a.ligne).size(), DateDe(a.ligne).size(), date);
        }
        // Le plus récent gagne : le second message de l'équipe 11, livré après le premier,
        // l'emporte ici (ses dates Date: et Received: d'origine ne comptent plus).
        TAttendu& nouveau = attendus_[10];
        TAttendu& ancien = attendus_[11];
        const std::string date = DateDe(ancien.ligne);
        // Builds the day/month hour:minute form from the ISO date: two characters from offset 8
        // for the day, two from offset 5 for the month, five from offset 11 for the time.
        nouveau.ligne = Debut(nouveau.ligne) + "ignoré\tremplacé par le message du " + date.substr(8, 2) + "/" +
                        date.substr(5, 2) + " " + date.substr(11, 5);
        nouveau.octets = nullptr;
        ancien.ligne = Debut(ancien.ligne) + "écrit\t";
        ancien.octets = "[GENERAL]\r\nJournée=12\r\nPenalty=Ancien\r\n";
    }
    // Une ligne attendue jusqu'à sa date et la tabulation qui la suit.
    static std::string Debut(const std::string& ligne) {
        std::size_t p = 0;
        // Stops after the fourth tab, so the prefix holds team, file, sender and date.
        for (int i = 0; i < 4; ++i) p = ligne.find('\t', p) + 1;
        return ligne.substr(0, p);
    }
    static std::string DateDe(const std::string& ligne) {
        const std::string debut = Debut(ligne);
        // The search starts one byte before the final tab, so it finds the tab in front of the
        // date.
        const std::size_t p = debut.rfind('\t', debut.size() - 2) + 1;
        return debut.substr(p, debut.size() - 1 - p);
    }
    // issues maps a file name to the outcome field that replaces the written one, for runs where
    // files already exist.
    std::string SortieAttendue(const std::map<std::string, std::string>& issues = {}) const {
        std::string s;
        for (const TAttendu& c : attendus_) {
            std::string ligne = c.ligne;
            if (c.octets != nullptr) {
                // Only lines with bytes to write get a new outcome; ignored lines read the same on
                // every run.
                const std::string nom = ligne.substr(3, 11);
                if (auto i = issues.find(nom); i != issues.end())
                    ligne.replace(ligne.find("\técrit\t"), 8, i->second);
            }
            s += ligne + "\n";
        }
        return s;
    }
    std::string Dossier() const { return dossier_.Chemin(); }
    std::string Boite() const { return Dossier() + "/" + GetParam(); }
    std::string Sauve(const std::string& nom = {}) const { return Dossier() + "/sauve/" + nom; }
    // Lancé d'un autre dossier : le dossier de la journée vient de krt.ini, pas du dossier courant.
    TExecution Releve(std::vector<std::string> options = {}) {
        // --ini goes first and the box last.
        options.insert(options.begin(), {"--ini", Dossier() + "/krt.ini"});
        options.push_back(Boite());
        // Run from ailleurs/, so any file written relative to the working directory would show up
        // there.
        return Lancer(KRT_RELEVE_EXE, options, Dossier() + "/ailleurs");
    }

    // Mutable copy of a TCas, since LivrerParMta rewrites its line and its bytes.
    struct TAttendu {
        explicit TAttendu(const TCas& c) : quoi(c.quoi), ligne(c.ligne), octets(c.octets) {}
        const char* quoi;
        std::string ligne;
        const char* octets;
    };
    std::vector<TAttendu> attendus_;
    TDossierTemp dossier_;
};

TEST_P(KrtReleve, ChaqueCasDonneSaLigneEtSesOctets) {
    const TExecution r = Releve();
    // This run over the box is expected to end with code 1.
    EXPECT_EQ(r.code, 1) << r.erreurs;
    EXPECT_EQ(r.sortie, SortieAttendue());
    for (const TAttendu& c : attendus_) {
        const std::string nom = c.ligne.substr(3, 11);
        if (c.octets != nullptr) {
            // Files are compared in Windows-1252, with the expected text converted from UTF-8.
            EXPECT_EQ(Contenu(Sauve(nom)), Utf8VersCp1252(c.octets)) << c.quoi;
        } else if (c.ligne.find("\tremplacé par") == std::string::npos) {
            EXPECT_FALSE(fs::exists(Sauve(nom))) << c.quoi;
        }
    }
    // Nothing may be written in the working directory.
    EXPECT_TRUE(fs::is_empty(Dossier() + "/ailleurs/"));
}

TEST_P(KrtReleve, UnSecondPassageNeChangeRien) {
    ASSERT_EQ(Releve().code, 1);
    std::map<std::string, fs::file_time_type> dates;
    // Records the modification time of every saved file before the second run.
    for (const auto& f : fs::directory_iterator(Sauve())) dates[f.path().string()] = f.last_write_time();
    const std::string registre = Contenu(Sauve("historique/origines.txt"));
    const TExecution r = Releve();
    EXPECT_EQ(r.code, 1);
    std::map<std::string, std::string> inchanges;
    for (const TAttendu& c : attendus_)
        if (c.octets != nullptr) inchanges[c.ligne.substr(3, 11)] = "\tinchangé\t";
    EXPECT_EQ(r.sortie, SortieAttendue(inchanges));
    // Same times and the same registry bytes: no file was rewritten.
    for (const auto& f : fs::directory_iterator(Sauve())) EXPECT_EQ(dates[f.path().string()], f.last_write_time());
    EXPECT_EQ(Contenu(Sauve("historique/origines.txt")), registre);
}

TEST_P(KrtReleve, OrdresCorrigesGardesSaufRemplacer) {
    ASSERT_EQ(Releve().code, 1);
    const std::string corriges = Utf8VersCp1252("[GENERAL]\r\nJournée=12\r\nPenalty=Corrigé\r\n");
    // The test plays the arbitrator, overwriting team 01's file with different bytes.
    std::ofstream(Sauve("01D1J12.ord"), std::ios::binary) << corriges;
    const TExecution garde = Releve();
    // Without --remplacer the corrected file is kept and the message is reported as ignored.
    EXPECT_NE(garde.sortie.find(Debut(attendus_[0].ligne) + "ignoré\tordres corrigés par l'arbitre\n"),
              std::string::npos)
        << garde.sortie;
    EXPECT_EQ(Contenu(Sauve("01D1J12.ord")), corriges);
    // --essai montre ce que --remplacer ferait, sans rien écrire.
    const TExecution essai = Releve({"--essai", "--remplacer"});
    // --essai with --remplacer reports the replacement, yet the file keeps the corrected bytes.
    EXPECT_NE(essai.sortie.find(Debut(attendus_[0].ligne) + "remplacé\t\n"), std::string::npos);
    EXPECT_EQ(Contenu(Sauve("01D1J12.ord")), corriges);
    const TExecution remplace = Releve({"--remplacer"});
    // Teams 10, 12 and 13 write nothing and keep their ignored lines; team 01 is replaced and
    // every other team is unchanged.
    EXPECT_EQ(remplace.sortie, SortieAttendue({{"01D1J12.ord", "\tremplacé\t"},
                                               {"02D1J12.ord", "\tinchangé\t"},
                                               {"03D1J12.ord", "\tinchangé\t"},
                                               {"04D1J12.ord", "\tinchangé\t"},
                                               {"05D1J12.ord", "\tinchangé\t"},
                                               {"06D1J12.ord", "\tinchangé\t"},
                                               {"07D1J12.ord", "\tinchangé\t"},
                                               {"08D1J12.ord", "\tinchangé\t"},
                                               {"09D1J12.ord", "\tinchangé\t"},
                                               {"11D1J12.ord", "\tinchangé\t"},
                                               {"14D1J12.ord", "\tinchangé\t"}}));
    // Team 01's file is back to the bytes from the mail.
    EXPECT_EQ(Contenu(Sauve("01D1J12.ord")), Utf8VersCp1252(kCas[0].octets));
    // Les octets de l'arbitre sont dans l'historique.
    bool garde_dans_historique = false;
    // The corrected bytes must appear in one of the files under historique/.
    for (const auto& f : fs::directory_iterator(Sauve("historique")))
        garde_dans_historique = garde_dans_historique || Contenu(f.path().string()) == corriges;
    EXPECT_TRUE(garde_dans_historique);
}

TEST_P(KrtReleve, EssaiNEcritRien) {
    const TExecution r = Releve({"--essai"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.sortie, SortieAttendue());
    // Not even the sauve/ directory is created.
    EXPECT_FALSE(fs::exists(Sauve()));
}

// Quand le système refuse tout fil de plus (nobody limité à un seul processus par prlimit),
// les messages sont lus sur le seul fil appelant : les mêmes lignes, pas d'erreur.
TEST_P(KrtReleve, SansFilDeTravailLesMemesLignes) {
    // Switching users needs root; without it the test is skipped.
    if (::geteuid() != 0) GTEST_SKIP() << "setpriv demande d'être root";
    // Grants others read access on everything, and search access on directories, so the
    // unprivileged user can read the boxes and the ini.
    for (const auto& f : fs::recursive_directory_iterator(Dossier()))
        fs::permissions(f.path(),
                        fs::perms::others_read | (f.is_directory() ? fs::perms::others_exec : fs::perms::none),
                        fs::perm_options::add);
    fs::permissions(Dossier(), fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
    // setpriv switches user and group and clears supplementary groups, then prlimit caps that user
    // at one process, so no further thread can be started.
    const TExecution r = essai::LancerOutil(
        "setpriv",
        {"--reuid=65534", "--regid=65534", "--clear-groups", "prlimit", "--nproc=1", KRT_RELEVE_EXE, "--essai",
         "--ini", Dossier() + "/krt.ini", Boite()},
        // LeakSanitizer a besoin d'un fil à la sortie : sans lui sous la limite.
        {Dossier() + "/ailleurs", Dossier(), 30, {{"TZ", "UTC"}, {"ASAN_OPTIONS", "detect_leaks=0"}}});
    EXPECT_EQ(r.code, 1) << r.erreurs;
    // The output must match the threaded run exactly.
    EXPECT_EQ(r.sortie, SortieAttendue());
}

// Each box form runs every test above; the lambda gives each parameter a readable test name.
INSTANTIATE_TEST_SUITE_P(Boites, KrtReleve, ::testing::Values("boite.mbox", "Maildir", "mailutils.mbox", kMta),
                         [](const auto& info) {
                             const std::string p = info.param;
                             return p == "boite.mbox"       ? "MboxPython"
                                    : p == "Maildir"        ? "MaildirPython"
                                    : p == "mailutils.mbox" ? "MboxMailutils"
                                                            : "MaildirOpenSmtpd";
                         });

TEST(KrtReleveErreurs, CodesDeSortie) {
    TDossierTemp d;
    // An ini listing only the arbitrator, with the round in the current directory.
    std::ofstream(d.Chemin("krt.ini"), std::ios::binary)
        << "[CHAMP]\r\nD1\r\n[REP]\r\n" + d.Chemin() +
               "/\r\n[JOURNEE]\r\nJ,12,./,./,11,\r\n[FIN]\r\n[MAIL]\r\n"
               "00,\"Arbitre\",arbitre@exemple.org,\r\n[FIN MAIL]\r\n";
    // Text that is not a mailbox, to trigger the format error.
    std::ofstream(d.Chemin("pas_une_boite.txt"), std::ios::binary) << "Bonjour\n@Begin nr 7\n@End\n";
    // An empty box is a valid run with nothing to report and exits with 0.
    std::ofstream(d.Chemin("vide.mbox"), std::ios::binary);
    struct {
        std::vector<std::string> arguments;
        int code;
        const char* erreur;  // début attendu de la sortie d'erreur
    } const cas[] = {
        {{}, 64, "usage : krt-releve"},
        {{"--essai", "--essai", "vide.mbox"}, 64, "usage : krt-releve"},
        {{"--inconnue", "vide.mbox"}, 64, "usage : krt-releve"},
        {{"vide.mbox"}, 0, ""},
        {{"absente.mbox"}, 2, "Fichier introuvable : absente.mbox"},
        {{"pas_une_boite.txt"}, 2, "Boîte aux lettres \"pas_une_boite.txt\" : ce n'est pas une boîte mbox"},
        {{"--ini", "absent.ini", "vide.mbox"}, 2, "Fichier introuvable"},
    };
    // Usage errors exit with 64 and read errors with 2; each case checks only the start of the
    // error output, and that nothing goes to standard output.
    for (const auto& c : cas) {
        const TExecution r = Lancer(KRT_RELEVE_EXE, c.arguments, d.Chemin());
        EXPECT_EQ(r.code, c.code) << c.erreur;
        EXPECT_EQ(r.erreurs.substr(0, std::string(c.erreur).size()), c.erreur);
        EXPECT_EQ(r.sortie, "");
    }
    // --help is not an error.
    EXPECT_EQ(Lancer(KRT_RELEVE_EXE, {"--help"}, d.Chemin()).code, 0);
}

}  // namespace
}  // namespace krt
