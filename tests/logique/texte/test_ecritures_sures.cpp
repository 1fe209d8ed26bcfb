// Écritures sûres, sur de vrais fichiers : liens posés là où le programme écrit, un
// autre utilisateur (setpriv), deux processus qui réécrivent krt.ini en même temps.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "config/ini.h"
#include "logique/panne_fichiers.h"
#include "texte/codage.h"
#include "texte/cp1252.h"
#include "texte/erreurs.h"
#include "texte/fichiers.h"

extern char** environ;

using namespace krt;
using krt::essai::TDossierTemporaire;

namespace {

namespace fs = std::filesystem;

const std::string kIni =
    "[CHAMP]\r\nD1\r\nligne libre\r\n[REP]\r\n/krt/\r\n[JOURNEE]\r\nJ,12,eq/,sv/,11,\r\n"
    "[EUDORA]\r\n/usr/bin/eudora\r\n[SUJET]\r\nKRT - CR\r\n[MAIL DE]\r\nde@x.org\r\n"
    "[FIN]\r\n[MAIL]\r\n00,\"Arbitre\",arbitre@x.org,\r\n01,\"Les Canaris\",c@x.org,\r\n"
    "[FIN MAIL]\r\n[ORDRES]\r\nATTACHE CORPS\r\n[FATIGUE]\r\n10,9,8,7,6,5,4,\r\n";

struct TSortie {
    int Code = -1;
    std::string Erreurs;
};

// Lance une commande (sh -c) et rend son code et sa sortie d'erreur.
TSortie Executer(const std::string& commande) {
    TSortie s;
    FILE* f = ::popen((commande + " 2>&1 >/dev/null").c_str(), "r");
    if (f == nullptr) return s;
    std::array<char, 512> tampon{};
    while (std::fgets(tampon.data(), tampon.size(), f) != nullptr) s.Erreurs += tampon.data();
    const int etat = ::pclose(f);
    s.Code = WIFEXITED(etat) ? WEXITSTATUS(etat) : -1;
    return s;
}

std::string EnAutreUtilisateur(const std::string& arguments) {
    return "setpriv --reuid=65534 --regid=65534 --clear-groups " + std::string(KRT_ESSAI_ECRITURE_EXE) + " " +
           arguments;
}

uid_t Proprietaire(const std::string& chemin) {
    struct stat etat {};
    return ::lstat(chemin.c_str(), &etat) == 0 ? etat.st_uid : static_cast<uid_t>(-1);
}

// Les anciens noms fixes de brouillon ("krt.tmp", cible + ".tmp~") piégés par un lien
// vers un fichier d'un autre : le lien n'est jamais suivi, la victime reste intacte.
TEST(EcrituresSures, LienPoseSousUnNomDeBrouillonJamaisSuivi) {
    TDossierTemporaire d;
    TDossierTemporaire ailleurs;
    ailleurs.Ecrire("victime", "intact\r\n");
    d.Ecrire("krt.ini", kIni);
    for (const char* piege : {"krt.tmp", "krt.ini.tmp~", "07D1J12.ord.tmp~"})
        ASSERT_EQ(::symlink(ailleurs.Chemin("victime").c_str(), d.Chemin(piege).c_str()), 0);
    TParametres p;
    p.RepIni = d.Dossier();
    ChangeConf(p, "[SUJET]", "neuf");
    Modini(p, {"D2", "/krt/", "C", "3", "a/", "b/", "2"});
    EcrireLignesFichier(d.Chemin("07D1J12.ord"), {"[GENERAL]"});
    EXPECT_EQ(ailleurs.Lire("victime"), "intact\r\n");
    EXPECT_EQ(NatureDe(d.Chemin("krt.tmp")), TNature::Lien);
    EXPECT_EQ(ValeurSection(p, "[SUJET]"), "neuf");
    EXPECT_EQ(d.Lire("07D1J12.ord"), "[GENERAL]\r\n");
    EXPECT_EQ(d.Contenu(),
              (std::vector<std::string>{"07D1J12.ord", "07D1J12.ord.tmp~", "krt.ini", "krt.ini.tmp~", "krt.tmp"}));
}

// Un autre utilisateur (nobody) réécrit : un fichier qu'il n'a pas le droit d'écrire,
// dans un dossier où il peut écrire, est refusé avec un message qui le nomme et reste
// tel quel (avant, il était remplacé et changeait de propriétaire) ; un dossier où il
// ne peut pas écrire est nommé.
TEST(EcrituresSures, AutreUtilisateurSansLeDroitDEcrire) {
    if (::geteuid() != 0) GTEST_SKIP() << "setpriv demande d'être root";
    TDossierTemporaire d;
    ASSERT_EQ(::chmod(d.Dossier().c_str(), 0777), 0);
    // Le programme d'essai doit être accessible à nobody (dépôt dans un dossier fermé, setpriv absent).
    if (Executer("setpriv --reuid=65534 --regid=65534 --clear-groups test -x " +
                 std::string(KRT_ESSAI_ECRITURE_EXE) + " -a -w " + d.Dossier())
            .Code != 0)
        GTEST_SKIP() << "setpriv absent ou programme d'essai hors de portée de nobody";
    ASSERT_EQ(::chmod(d.Dossier().c_str(), 0777), 0);
    d.Ecrire("protege.ini", "ancien\r\n");
    ASSERT_EQ(::chmod(d.Chemin("protege.ini").c_str(), 0644), 0);
    TSortie s = Executer(EnAutreUtilisateur("ecrire " + d.Chemin("protege.ini")));
    EXPECT_EQ(s.Code, 2) << s.Erreurs;
    EXPECT_EQ(s.Erreurs, "Impossible d'écrire le fichier " + d.Chemin("protege.ini") +
                             " : vous n'avez pas le droit de le modifier\n");
    EXPECT_EQ(d.Lire("protege.ini"), "ancien\r\n");
    EXPECT_EQ(Proprietaire(d.Chemin("protege.ini")), 0u);
    EXPECT_EQ(d.Contenu(), std::vector<std::string>{"protege.ini"});

    // Le même fichier, accessible en écriture, dans un dossier fermé.
    ASSERT_EQ(::chmod(d.Chemin("protege.ini").c_str(), 0666), 0);
    ASSERT_EQ(::chmod(d.Dossier().c_str(), 0755), 0);
    s = Executer(EnAutreUtilisateur("ecrire " + d.Chemin("protege.ini")));
    EXPECT_EQ(s.Code, 2) << s.Erreurs;
    EXPECT_EQ(s.Erreurs, "Impossible d'écrire dans le dossier " + d.Dossier() +
                             " : vous n'avez pas le droit d'y créer un fichier\n");
    EXPECT_EQ(d.Lire("protege.ini"), "ancien\r\n");

    // Contrôle : dans un dossier ouvert, un fichier permis est bien remplacé.
    ASSERT_EQ(::chmod(d.Dossier().c_str(), 0777), 0);
    s = Executer(EnAutreUtilisateur("ecrire " + d.Chemin("protege.ini")));
    EXPECT_EQ(s.Code, 0) << s.Erreurs;
    EXPECT_EQ(d.Lire("protege.ini"), "nouveau\r\n");
}

pid_t Lancer(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    return pid;
}

int Attendre(pid_t pid) {
    int etat = 0;
    if (::waitpid(pid, &etat, 0) != pid) return -1;
    return WIFEXITED(etat) ? WEXITSTATUS(etat) : -1;
}

// Deux bureaux réécrivent krt.ini en même temps, quelques centaines de fois chacun
// (l'un la valeur [SUJET], l'autre la journée) : aucune ligne que ni l'un ni l'autre
// ne touche n'est perdue, et la dernière valeur de chacun est là.
TEST(EcrituresSures, DeuxBureauxReecriventKrtIniEnsemble) {
    TDossierTemporaire d;
    d.Ecrire("krt.ini", kIni);
    const std::string exe = KRT_ESSAI_ECRITURE_EXE;
    constexpr int kTours = 300;
    const pid_t a = Lancer({exe, "changeconf", d.Dossier(), "[SUJET]", std::to_string(kTours)});
    const pid_t b = Lancer({exe, "modini", d.Dossier(), std::to_string(kTours)});
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    EXPECT_EQ(Attendre(a), 0);
    EXPECT_EQ(Attendre(b), 0);
    std::string attendu = kIni;
    attendu.replace(attendu.find("KRT - CR"), 8, "valeur " + std::to_string(kTours - 1));
    attendu.replace(attendu.find("/krt/"), 5, d.Dossier());
    attendu.replace(attendu.find("J,12,eq/,sv/,11,"), 16, "J," + std::to_string(kTours - 1) + ",eq/,sv/,11,");
    EXPECT_EQ(d.Lire("krt.ini"), attendu);
    EXPECT_EQ(d.Contenu(), std::vector<std::string>{"krt.ini"});
}

// Le verrou suit le fichier en place : pris, il tient un second processus à l'écart
// jusqu'à sa libération.
TEST(EcrituresSures, VerrouTenuFaitAttendreLAutreBureau) {
    TDossierTemporaire d;
    d.Ecrire("krt.ini", kIni);
    const std::string exe = KRT_ESSAI_ECRITURE_EXE;
    pid_t autre = -1;
    {
        const TVerrouFichier verrou(d.Chemin("krt.ini"));
        autre = Lancer({exe, "changeconf", d.Dossier(), "[SUJET]", "1"});
        ASSERT_GT(autre, 0);
        ::usleep(300 * 1000);
        EXPECT_EQ(d.Lire("krt.ini"), kIni);  // l'autre attend
    }
    EXPECT_EQ(Attendre(autre), 0);
    EXPECT_NE(d.Lire("krt.ini").find("[SUJET]\r\nvaleur 0\r\n"), std::string::npos);
    EXPECT_THROW(TVerrouFichier(d.Chemin("absent.ini")), EFichierIntrouvable);
}

// Aucune écriture ne laisse un fichier que son propre lecteur refuserait ensuite (plus de
// 4 Mo) : refusée avant, par un message qui nomme la limite, le fichier en place intact.
// Un krt.ini en UTF-16 compte en octets écrits ; 4 Mo pile s'écrit et se relit.
TEST(EcrituresSures, JamaisUnFichierQueSonLecteurRefuserait) {
    TDossierTemporaire d;
    TParametres p;
    p.RepIni = d.Dossier();
    const auto message = [](const std::string& chemin) {
        return Ansi("Fichier de plus de 4 Mo, il ne serait plus lu : il n'a pas été écrit : ") + chemin;
    };
    struct Cas {
        const char* nom;
        std::string ini;
        std::size_t taille;  // du sujet écrit
    };
    const Cas cas[] = {
        {"Windows-1252", kIni, kTailleMaxLecture},
        {"UTF-16", CoderTexte(kIni, TCodage::Utf16LE), kTailleMaxLecture / 2},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        d.Ecrire("krt.ini", c.ini);
        try {
            ChangeConf(p, "[SUJET]", std::string(c.taille, 's'));
            ADD_FAILURE() << "écrit";
        } catch (const EEcritureTropGrosse& e) {
            EXPECT_EQ(e.what(), message(d.Chemin("krt.ini")));
        }
        EXPECT_EQ(d.Lire("krt.ini"), c.ini);
        EXPECT_NO_THROW(LireLignesFichier(d.Chemin("krt.ini")));
    }
    // 4 Mo pile : écrit, et relu tel quel.
    const TLignes pile = {std::string(kTailleMaxLecture - 2, 'x')};
    EcrireLignesFichier(d.Chemin("pile.txt"), pile);
    EXPECT_EQ(LireLignesFichier(d.Chemin("pile.txt")), pile);
    const TLignes trop = {std::string(kTailleMaxLecture - 1, 'x')};
    EXPECT_THROW(EcrireLignesFichier(d.Chemin("pile.txt"), trop), EEcritureTropGrosse);
    EXPECT_EQ(LireLignesFichier(d.Chemin("pile.txt")), pile);
    // Les fichiers neufs (message remis, lot d'ordres découpés) de même : rien ne reste.
    fs::remove(d.Chemin("pile.txt"));
    fs::remove(d.Chemin("krt.ini"));
    EXPECT_THROW(EcrireFichierUnique(d.Dossier(), "krt-", ".MSG", trop), EEcritureTropGrosse);
    {
        TLotEcritures lot(d.Dossier());
        EXPECT_THROW(lot.Ajouter("07D1J12.ord", trop), EEcritureTropGrosse);
        EXPECT_THROW(lot.AjouterOctets("08D1J12.ord", std::string(kTailleMaxLecture + 1, 'x')),
                     EEcritureTropGrosse);
        lot.Valider();
    }
    EXPECT_TRUE(fs::is_empty(d.Dossier()));
}

}  // namespace
