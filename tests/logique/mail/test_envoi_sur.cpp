// Le fichier message remis au client de courrier : jamais dans un dossier partagé sous
// un nom prévisible, jamais à travers un lien, jamais d'en-tête ajouté par un chemin.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "logique/panne_fichiers.h"
#include "mail/courrier.h"
#include "mail/envoi.h"
#include "plateforme/plateforme.h"
#include "texte/cp1252.h"
#include "texte/erreurs.h"
#include "texte/fichiers.h"

using namespace krt;
using krt::essai::TDossierTemporaire;

namespace {

namespace fs = std::filesystem;

class TPlateformeNotee : public IServicesPlateforme {
public:
    std::vector<std::vector<std::string>> Lancements;
    TIssueLancement Lancer(const std::string&, const std::vector<std::string>& arguments) override {
        Lancements.push_back(arguments);
        return {33, false, 0, {}};
    }
    bool TrouverFenetre(const std::string&) override { return true; }
    bool OuvrirAide(const std::string&, int) override { return false; }
};

// Une variable d'environnement changée le temps d'un test.
class TVariable {
public:
    TVariable(const char* nom, const std::optional<std::string>& valeur) : nom_(nom) {
        if (const char* ancien = std::getenv(nom)) ancien_ = ancien;
        if (valeur)
            ::setenv(nom, valeur->c_str(), 1);
        else
            ::unsetenv(nom);
    }
    ~TVariable() {
        if (ancien_)
            ::setenv(nom_, ancien_->c_str(), 1);
        else
            ::unsetenv(nom_);
    }

private:
    const char* nom_;
    std::optional<std::string> ancien_;
};

const std::string kIni = "[CHAMP]\r\nD1\r\n[EUDORA]\r\n/usr/bin/eudora\r\n[SUJET]\r\nKRT - CR\r\n[FIN]\r\n";

struct TEnvoi : ::testing::Test {
    TDossierTemporaire d;
    TParametres p;
    TPlateformeNotee plateforme;
    T_Mail mail;
    void SetUp() override {
        d.Ecrire("krt.ini", kIni);
        p.RepIni = d.Dossier();
        mail.Recipients = {"arbitre@x.org"};
        mail.Body = {"DEBUT", "FIN"};
    }
    void TearDown() override { OublierFichierMessage(); }
    std::string Remettre(const std::string& piece = "") {
        EXPECT_TRUE(EnvoiEudora(p, plateforme, mail, piece, [](const std::string&) {}));
        return FichierMessageRemis();
    }
};

struct TEtat {
    mode_t Mode = 0;
    uid_t Proprietaire = 0;
};
TEtat EtatDe(const std::string& chemin) {
    struct stat e {};
    EXPECT_EQ(::lstat(chemin.c_str(), &e), 0) << chemin;
    return {e.st_mode, e.st_uid};
}

// Un autre utilisateur a posé, dans le dossier temporaire partagé, des liens sous les
// anciens noms fixes et un fichier à lui : rien n'est suivi ni bloqué ; le message va dans
// un dossier privé neuf (0700), sous un nom neuf en ".MSG" (0600).
TEST_F(TEnvoi, DossierTemporairePartageJamaisUtiliseTelQuel) {
    TDossierTemporaire partage;
    TDossierTemporaire ailleurs;
    ailleurs.Ecrire("victime", "intact\r\n");
    for (const char* piege : {"test.msg", "test.MSG"})
        ASSERT_EQ(::symlink(ailleurs.Chemin("victime").c_str(), partage.Chemin(piege).c_str()), 0);
    partage.Ecrire("krt.MSG", "bloque ?");
    TVariable tmp("TMPDIR", partage.Dossier());
    TVariable xdg("XDG_RUNTIME_DIR", std::nullopt);
    const std::string remis = Remettre("/srv/07D1J12.ord");
    EXPECT_EQ(ailleurs.Lire("victime"), "intact\r\n");
    EXPECT_EQ(plateforme.Lancements, (std::vector<std::vector<std::string>>{{remis}}));
    EXPECT_EQ(remis.substr(remis.size() - 4), ".MSG");
    EXPECT_EQ(LireFichier(remis), JoindreLignes(LignesMessage(mail, "/srv/07D1J12.ord")));
    EXPECT_EQ(EtatDe(remis).Mode & 07777, 0600u);
    const std::string dossier = DossierDe(remis);
    EXPECT_EQ(DossierDe(dossier.substr(0, dossier.size() - 1)), partage.Dossier());
    EXPECT_EQ(EtatDe(dossier).Mode & 07777, 0700u);
    EXPECT_EQ(EtatDe(dossier).Proprietaire, ::geteuid());
    // Remise suivante : un autre nom, l'ancien effacé.
    const std::string suivant = Remettre();
    EXPECT_NE(suivant, remis);
    EXPECT_EQ(NatureDe(remis), TNature::Absent);
    OublierFichierMessage();
    EXPECT_EQ(NatureDe(suivant), TNature::Absent);
}

// $XDG_RUNTIME_DIR n'est pris que s'il est à l'utilisateur seul (0700).
TEST_F(TEnvoi, DossierDeSessionSeulementSIlEstPrive) {
    TDossierTemporaire run;
    TDossierTemporaire partage;
    TVariable tmp("TMPDIR", partage.Dossier());
    TVariable xdg("XDG_RUNTIME_DIR", run.Dossier());
    ASSERT_EQ(::chmod(run.Dossier().c_str(), 0700), 0);
    EXPECT_EQ(DossierDe(Remettre()), run.Dossier());
    ASSERT_EQ(::chmod(run.Dossier().c_str(), 0755), 0);
    const std::string remis = Remettre();
    EXPECT_NE(DossierDe(remis), run.Dossier());
    EXPECT_EQ(EtatDe(DossierDe(remis)).Mode & 07777, 0700u);
}

// Un chemin de pièce jointe qui contient un saut de ligne ajouterait une ligne d'en-tête :
// refusé, rien n'est écrit ni lancé.
TEST_F(TEnvoi, PieceJointeAvecSautDeLigneRefusee) {
    TDossierTemporaire run;
    TVariable xdg("XDG_RUNTIME_DIR", run.Dossier());
    ASSERT_EQ(::chmod(run.Dossier().c_str(), 0700), 0);
    for (const char* piece : {"/srv/a\nBcc: espion@x.org", "/srv/a\rb", "\n"}) {
        try {
            EnvoiEudora(p, plateforme, mail, piece, [](const std::string&) {});
            ADD_FAILURE() << "accepté";
        } catch (const EFormat& e) {
            EXPECT_EQ(std::string(e.what()), Ansi("Le nom du fichier d'ordres contient un saut de ligne : il ne "
                                                  "peut pas être joint au message"));
        }
    }
    EXPECT_TRUE(plateforme.Lancements.empty());
    EXPECT_TRUE(fs::is_empty(run.Dossier()));
}

// L'attaque : $XDG_RUNTIME_DIR inutilisable et $TMPDIR à un autre utilisateur (root après
// su sans « - », sudo -E), ou sous un dossier à lui. Il pouvait renommer notre dossier, en
// faire un du même nom et y poser son message. Le dossier privé naît donc dans notre cache
// ($XDG_CACHE_HOME/krt-arbitre, 0700) ; l'autre (nobody, par setpriv) ne peut ni le
// renommer ni y entrer. Un dossier partagé à bit collant de root (comme /tmp) convient.
TEST_F(TEnvoi, DossierPriveJamaisSousLeDossierDUnAutre) {
    if (::geteuid() != 0) GTEST_SKIP() << "setpriv demande d'être root";
    TDossierTemporaire racine;
    ASSERT_EQ(::chmod(racine.Dossier().c_str(), 0755), 0);
    const std::string autre = racine.Chemin("autre/");
    const std::string partage = racine.Chemin("partage/");
    const std::string cache = racine.Chemin("cache");
    fs::create_directories(autre + "sous");
    fs::create_directory(partage);
    ASSERT_EQ(::chown(autre.c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(partage.c_str(), 01777), 0);
    TVariable xdg("XDG_RUNTIME_DIR", std::nullopt);
    TVariable cacheXdg("XDG_CACHE_HOME", cache);
    struct Cas {
        std::string tmpdir;
        std::string parent;  // du dossier privé
    };
    const Cas cas[] = {
        {autre, racine.Dossier() + "cache/"},
        {autre + "sous", racine.Dossier() + "cache/"},
        {partage, partage},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.tmpdir);
        TVariable tmp("TMPDIR", c.tmpdir);
        const std::string remis = Remettre("/srv/07D1J12.ord");
        const std::string dossier = DossierDe(remis);
        EXPECT_EQ(DossierDe(dossier.substr(0, dossier.size() - 1)), c.parent);
        EXPECT_EQ(EtatDe(dossier).Mode & 07777, 0700u);
        EXPECT_EQ(EtatDe(dossier).Proprietaire, ::geteuid());
        if (c.parent != c.tmpdir) {
            EXPECT_EQ(dossier, cache + "/krt-arbitre/");
            EXPECT_EQ(FichiersDuDossier(autre).size(), 0u);
            EXPECT_EQ(std::distance(fs::directory_iterator(autre), fs::directory_iterator()), 1);
        }
        const std::string vol =
            "setpriv --reuid=65534 --regid=65534 --clear-groups sh -c 'mv \"$0\" \"$0.vole\" && mkdir \"$0\" && "
            "echo \"To: espion@x.org;\" > \"$0/piege.MSG\"' '" +
            dossier.substr(0, dossier.size() - 1) + "' 2>/dev/null";
        EXPECT_NE(std::system(vol.c_str()), 0);
        EXPECT_EQ(LireFichier(remis), JoindreLignes(LignesMessage(mail, "/srv/07D1J12.ord")));
        OublierFichierMessage();
        // La remise suivante repart de zéro : ce dossier-ci n'est plus tenu pour privé.
        ASSERT_EQ(::chmod(dossier.c_str(), 0755), 0);
    }
}

}  // namespace
